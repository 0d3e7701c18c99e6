#include "platform/window_state.h"

#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <thread>
#include <vector>

namespace platform {
namespace {

struct X11Window {
  xcb_connection_t* connection = nullptr;
  xcb_window_t window = XCB_WINDOW_NONE;
};

// The X connection and window, or nothing when the display is not X11
// (offscreen, Wayland) or the native window does not exist yet.
X11Window x11Window(const QWidget& widget) {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (!x11 || !x11->connection() || !widget.isWindow()) return {};
  return {x11->connection(), static_cast<xcb_window_t>(widget.internalWinId())};
}

xcb_atom_t internAtom(xcb_connection_t* c, const char* name) {
  xcb_intern_atom_reply_t* reply =
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::strlen(name), name), nullptr);
  if (!reply) return XCB_ATOM_NONE;
  xcb_atom_t atom = reply->atom;
  std::free(reply);
  return atom;
}

// A window manager that has not yet taken in the window's last hiding
// still manages it, and clears _NET_WM_STATE when it does; a state written
// before then is lost. It marks the window withdrawn in WM_STATE when done,
// so wait for that, briefly: a window manager that never marks it must not
// hold up the showing.
void waitUntilWithdrawn(xcb_connection_t* c, xcb_window_t w) {
  const xcb_atom_t wmState = internAtom(c, "WM_STATE");
  if (!wmState) return;
  const QDeadlineTimer deadline(250);
  for (;;) {
    xcb_get_property_reply_t* reply =
        xcb_get_property_reply(c, xcb_get_property(c, 0, w, wmState, wmState, 0, 1), nullptr);
    bool managed = false;  // absent or WithdrawnState (0): withdrawn
    if (reply) {
      managed = reply->format == 32 && xcb_get_property_value_length(reply) >= 4 &&
                *static_cast<const uint32_t*>(xcb_get_property_value(reply)) != 0;
      std::free(reply);
    }
    if (!managed || deadline.hasExpired()) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

xcb_window_t rootOf(xcb_connection_t* c, xcb_window_t w) {
  xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, w), nullptr);
  if (!tree) return XCB_WINDOW_NONE;
  const xcb_window_t root = tree->root;
  std::free(tree);
  return root;
}

// A client message to the window manager about `w`, through the root window.
void sendToRoot(xcb_connection_t* c, xcb_window_t root, xcb_window_t w, xcb_atom_t type,
                std::initializer_list<uint32_t> data) {
  xcb_client_message_event_t event{};
  event.response_type = XCB_CLIENT_MESSAGE;
  event.format = 32;
  event.window = w;
  event.type = type;
  std::copy(data.begin(), data.end(), event.data.data32);
  xcb_send_event(c, 0, root,
                 XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                 reinterpret_cast<const char*>(&event));
  xcb_flush(c);
}

struct SkipTaskbarAtoms {
  xcb_atom_t netWmState;
  xcb_atom_t skipTaskbar;
};
std::optional<SkipTaskbarAtoms> skipTaskbarAtoms(xcb_connection_t* c) {
  const xcb_atom_t netWmState = internAtom(c, "_NET_WM_STATE");
  const xcb_atom_t skipTaskbar = internAtom(c, "_NET_WM_STATE_SKIP_TASKBAR");
  if (!netWmState || !skipTaskbar) return std::nullopt;
  return SkipTaskbarAtoms{netWmState, skipTaskbar};
}

// _NET_FRAME_EXTENTS (the atom `extents`): left, right, top and bottom.
std::optional<QMargins> readFrameExtents(xcb_connection_t* c, xcb_window_t w, xcb_atom_t extents) {
  if (!extents) return std::nullopt;
  xcb_get_property_reply_t* reply = xcb_get_property_reply(
      c, xcb_get_property(c, 0, w, extents, XCB_ATOM_CARDINAL, 0, 4), nullptr);
  if (!reply) return std::nullopt;
  std::optional<QMargins> margins;
  if (reply->type == XCB_ATOM_CARDINAL && reply->format == 32 &&
      xcb_get_property_value_length(reply) >= 16) {
    const auto* v = static_cast<const uint32_t*>(xcb_get_property_value(reply));
    margins = QMargins(int(v[0]), int(v[2]), int(v[1]), int(v[3]));
  }
  std::free(reply);
  return margins;
}

// The frame request's atom when the window manager offers it, else none.
xcb_atom_t offeredFrameRequest(xcb_connection_t* c, xcb_window_t root) {
  const xcb_atom_t supported = internAtom(c, "_NET_SUPPORTED");
  const xcb_atom_t request = internAtom(c, "_NET_REQUEST_FRAME_EXTENTS");
  if (!supported || !request) return XCB_ATOM_NONE;
  xcb_get_property_reply_t* reply = xcb_get_property_reply(
      c, xcb_get_property(c, 0, root, supported, XCB_ATOM_ATOM, 0, 4096), nullptr);
  if (!reply) return XCB_ATOM_NONE;
  bool offered = false;
  if (reply->type == XCB_ATOM_ATOM && reply->format == 32) {
    const auto* data = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
    const int count = xcb_get_property_value_length(reply) / 4;
    offered = std::find(data, data + count, request) != data + count;
  }
  std::free(reply);
  return offered ? request : xcb_atom_t{XCB_ATOM_NONE};
}

// Tells a window of the program that its window manager reported a frame.
class FrameExtentsWatch : public QAbstractNativeEventFilter {
 public:
  explicit FrameExtentsWatch(xcb_atom_t extents) : extents_(extents) {}
  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) return false;
    const auto* e = reinterpret_cast<const xcb_property_notify_event_t*>(event);
    if (e->atom != extents_) return false;
    if (QWidget* w = QWidget::find(static_cast<WId>(e->window)))
      QCoreApplication::postEvent(w, new QEvent(frameExtentsChangedEvent()));
    return false;
  }

 private:
  xcb_atom_t extents_;
};

}  // namespace

void putSkipTaskbarBeforeMap(QWidget& widget, bool skip) {
  X11Window w = x11Window(widget);
  if (!w.window) return;
  xcb_connection_t* c = w.connection;
  const std::optional<SkipTaskbarAtoms> atoms = skipTaskbarAtoms(c);
  if (!atoms) return;
  const auto [netWmState, skipTaskbar] = *atoms;
  // Taking the state away needs no wait: the window manager clears it too.
  if (skip) waitUntilWithdrawn(c, w.window);

  // A withdrawn window's property is the client's to write; whatever is in
  // it (Qt's states, or ours from an earlier showing) stays.
  std::vector<xcb_atom_t> states;
  xcb_get_property_reply_t* reply = xcb_get_property_reply(
      c, xcb_get_property(c, 0, w.window, netWmState, XCB_ATOM_ATOM, 0, 1024), nullptr);
  if (reply) {
    if (reply->type == XCB_ATOM_ATOM && reply->format == 32) {
      const auto* data = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
      states.assign(data, data + xcb_get_property_value_length(reply) / 4);
    }
    std::free(reply);
  }
  const bool present = std::erase(states, skipTaskbar) > 0;
  if (present == skip) return;
  if (skip) states.push_back(skipTaskbar);

  if (states.empty())
    xcb_delete_property(c, w.window, netWmState);
  else
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w.window, netWmState, XCB_ATOM_ATOM, 32,
                        static_cast<uint32_t>(states.size()), states.data());
  xcb_flush(c);
}

void requestSkipTaskbar(QWidget& widget, bool skip) {
  X11Window w = x11Window(widget);
  if (!w.window) return;
  xcb_connection_t* c = w.connection;
  const std::optional<SkipTaskbarAtoms> atoms = skipTaskbarAtoms(c);
  if (!atoms) return;
  const xcb_window_t root = rootOf(c, w.window);
  if (!root) return;
  // _NET_WM_STATE_ADD / _REMOVE of the state; source: a normal application.
  sendToRoot(c, root, w.window, atoms->netWmState, {skip ? 1u : 0u, atoms->skipTaskbar, 0, 1});
}

std::optional<QMargins> frameExtents(const QWidget& widget) {
  X11Window w = x11Window(widget);
  if (!w.window) return std::nullopt;
  return readFrameExtents(w.connection, w.window, internAtom(w.connection, "_NET_FRAME_EXTENTS"));
}

std::optional<QMargins> requestFrameExtents(QWidget& widget, int waitMs) {
  X11Window w = x11Window(widget);
  if (!w.window) return std::nullopt;
  xcb_connection_t* c = w.connection;
  const xcb_window_t root = rootOf(c, w.window);
  // Without a window manager that answers, there is nothing to wait for.
  const xcb_atom_t request = root ? offeredFrameRequest(c, root) : xcb_atom_t{XCB_ATOM_NONE};
  if (!request) return std::nullopt;
  sendToRoot(c, root, w.window, request, {});
  const xcb_atom_t extents = internAtom(c, "_NET_FRAME_EXTENTS");
  const QDeadlineTimer deadline(waitMs);
  for (;;) {
    if (std::optional<QMargins> m = readFrameExtents(c, w.window, extents)) return m;
    if (deadline.hasExpired()) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

QEvent::Type frameExtentsChangedEvent() {
  static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
  return type;
}

void watchFrameExtents() {
  static bool watching = false;
  if (watching || !qGuiApp) return;
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (!x11 || !x11->connection()) return;
  const xcb_atom_t extents = internAtom(x11->connection(), "_NET_FRAME_EXTENTS");
  if (!extents) return;
  watching = true;
  // Lives as long as the program.
  qGuiApp->installNativeEventFilter(new FrameExtentsWatch(extents));
}

}  // namespace platform
