#pragma once
// Window-manager hints that Qt has no flag for. Under X11 they live in the
// window's _NET_WM_STATE property; elsewhere these calls do nothing.
class QWidget;

namespace platform {

// For a top-level window about to be mapped (from its show event, which
// Qt sends before it maps the window): adds or removes
// _NET_WM_STATE_SKIP_TASKBAR in the property and keeps every other state
// in it. Qt merges its own states into the property when it maps the
// window, so both survive. Adding waits, at most a quarter of a second,
// for a window manager still busy with the window's last hiding.
void putSkipTaskbarBeforeMap(QWidget& window, bool skip);

// For a mapped window: asks the window manager to add or remove the state;
// the property then belongs to the window manager.
void requestSkipTaskbar(QWidget& window, bool skip);

}  // namespace platform
