#pragma once
// Window-manager hints and reports that Qt has no flag or query for. Under
// X11 they live in the window's _NET_WM_STATE and _NET_FRAME_EXTENTS
// properties; elsewhere these calls do nothing or report nothing.
#include <QEvent>
#include <QMargins>
#include <optional>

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

// The frame (title bar and borders, in pixels) the window manager puts
// around a top-level window, as it reports it; nothing while it reports
// none (offscreen, no window manager, not yet asked).
std::optional<QMargins> frameExtents(const QWidget& window);

// For a window not mapped yet: asks a window manager that offers it for
// the frame it will give, and waits at most `waitMs` for the answer.
std::optional<QMargins> requestFrameExtents(QWidget& window, int waitMs);

// A top-level window receives an event of this type whenever its window
// manager reports a new frame. watchFrameExtents() starts the watch for
// the program run (once; nothing off X11).
QEvent::Type frameExtentsChangedEvent();
void watchFrameExtents();

}  // namespace platform
