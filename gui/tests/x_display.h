#pragma once
// The test's own view of a virtual X display: properties read back from
// the server through a connection of the test's own, and a small stand-in
// window manager that sees each window as it asks to be mapped, clears
// _NET_WM_STATE when it is withdrawn (as window managers do), applies
// _NET_WM_STATE requests and, when given one, reports a frame in
// _NET_FRAME_EXTENTS (also in answer to _NET_REQUEST_FRAME_EXTENTS).
#include <xcb/xcb.h>

#include <QMargins>
#include <QSize>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace testing_x {

using AtomList = std::vector<xcb_atom_t>;

inline xcb_atom_t atomOn(xcb_connection_t* c, const char* name) {
  auto* reply = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::strlen(name), name), nullptr);
  if (!reply) return XCB_ATOM_NONE;
  xcb_atom_t atom = reply->atom;
  std::free(reply);
  return atom;
}

// The window's atom-list property as the server holds it; nothing when
// the property is absent.
inline std::optional<AtomList> atomsOf(xcb_connection_t* c, xcb_window_t w, xcb_atom_t property) {
  auto* reply = xcb_get_property_reply(
      c, xcb_get_property(c, 0, w, property, XCB_ATOM_ATOM, 0, 1024), nullptr);
  if (!reply) return std::nullopt;
  std::optional<AtomList> atoms;
  if (reply->type == XCB_ATOM_ATOM && reply->format == 32) {
    const auto* data = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
    atoms = AtomList(data, data + xcb_get_property_value_length(reply) / 4);
  }
  std::free(reply);
  return atoms;
}

inline bool contains(const AtomList& atoms, xcb_atom_t a) {
  return std::find(atoms.begin(), atoms.end(), a) != atoms.end();
}

// A connection of the test's own to the display.
class XServer {
 public:
  XServer() : c_(xcb_connect(nullptr, nullptr)) {}
  ~XServer() { xcb_disconnect(c_); }
  bool ok() const { return !xcb_connection_has_error(c_); }
  xcb_connection_t* c() const { return c_; }
  xcb_window_t root() const { return xcb_setup_roots_iterator(xcb_get_setup(c_)).data->root; }
  xcb_atom_t atom(const char* name) const { return atomOn(c_, name); }
  AtomList states(xcb_window_t w) const {
    return atomsOf(c_, w, atom("_NET_WM_STATE")).value_or(AtomList{});
  }
  void setStates(xcb_window_t w, const AtomList& atoms) const {
    xcb_change_property(c_, XCB_PROP_MODE_REPLACE, w, atom("_NET_WM_STATE"), XCB_ATOM_ATOM, 32,
                        static_cast<uint32_t>(atoms.size()), atoms.data());
    // A round trip: the server has the property before the test goes on.
    std::free(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr));
  }

 private:
  xcb_connection_t* c_;
};

// Just enough of a window manager: maps on request, noting the window's
// _NET_WM_STATE and size at that moment, and marks it managed in WM_STATE;
// passes configure requests through; when a window is withdrawn, removes
// its _NET_WM_STATE and marks it withdrawn, a little late like a busy
// window manager; applies the _NET_WM_STATE client messages of mapped
// windows. It also counts the client's own writes of a mapped window's
// _NET_WM_STATE: those come too late for the mapping and are the window
// manager's to make. Given a frame, it puts it in _NET_FRAME_EXTENTS when
// it takes a window on and, if it answers requests, whenever a window not
// yet mapped asks with _NET_REQUEST_FRAME_EXTENTS (and says so in the
// root's _NET_SUPPORTED).
class StandInWindowManager {
 public:
  explicit StandInWindowManager(std::optional<QMargins> frame = std::nullopt,
                                bool answersFrameRequests = false)
      : frame_(frame) {
    if (!display_.ok()) return;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_generic_error_t* error = xcb_request_check(
        display_.c(), xcb_change_window_attributes_checked(display_.c(), display_.root(),
                                                           XCB_CW_EVENT_MASK, &mask));
    if (error) {  // another window manager runs
      std::free(error);
      return;
    }
    netWmState_ = display_.atom("_NET_WM_STATE");
    wmState_ = display_.atom("WM_STATE");
    frameExtents_ = display_.atom("_NET_FRAME_EXTENTS");
    frameRequest_ = display_.atom("_NET_REQUEST_FRAME_EXTENTS");
    if (answersFrameRequests) {
      supported_ = display_.atom("_NET_SUPPORTED");
      xcb_change_property(display_.c(), XCB_PROP_MODE_REPLACE, display_.root(), supported_,
                          XCB_ATOM_ATOM, 32, 1, &frameRequest_);
      std::free(
          xcb_get_input_focus_reply(display_.c(), xcb_get_input_focus(display_.c()), nullptr));
    }
    running_ = true;
    thread_ = std::thread([this] { run(); });
  }
  ~StandInWindowManager() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    if (supported_) {
      xcb_delete_property(display_.c(), display_.root(), supported_);
      std::free(
          xcb_get_input_focus_reply(display_.c(), xcb_get_input_focus(display_.c()), nullptr));
    }
  }
  bool running() const { return running_; }

  // Follows the property changes of a window before it is first shown.
  bool watch(xcb_window_t w) {
    const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_generic_error_t* error = xcb_request_check(
        display_.c(),
        xcb_change_window_attributes_checked(display_.c(), w, XCB_CW_EVENT_MASK, &mask));
    std::free(error);
    return !error;
  }

  // _NET_WM_STATE as it stood at each map request of `w`, in order.
  std::vector<AtomList> statesAtMapRequests(xcb_window_t w) const {
    std::lock_guard lock(mutex_);
    return windows_.contains(w) ? windows_.at(w).statesAtMapRequests : std::vector<AtomList>{};
  }
  // The window's size at each map request of `w`, in order.
  std::vector<QSize> sizesAtMapRequests(xcb_window_t w) const {
    std::lock_guard lock(mutex_);
    return windows_.contains(w) ? windows_.at(w).sizesAtMapRequests : std::vector<QSize>{};
  }
  int withdrawals(xcb_window_t w) const {
    std::lock_guard lock(mutex_);
    return windows_.contains(w) ? windows_.at(w).withdrawals : 0;
  }
  int clientWritesWhileMapped(xcb_window_t w) const {
    std::lock_guard lock(mutex_);
    return windows_.contains(w) ? windows_.at(w).clientWritesWhileMapped : 0;
  }

 private:
  struct Managed {
    bool mapped = false;
    std::vector<AtomList> statesAtMapRequests;
    std::vector<QSize> sizesAtMapRequests;
    int withdrawals = 0;
    int ownWritesPending = 0;
    int clientWritesWhileMapped = 0;
  };

  void run() {
    xcb_connection_t* c = display_.c();
    while (!stop_) {
      xcb_generic_event_t* event = xcb_poll_for_event(c);
      if (!event) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        continue;
      }
      handle(c, event);
      std::free(event);
      xcb_flush(c);
    }
  }

  void handle(xcb_connection_t* c, xcb_generic_event_t* event) {
    switch (event->response_type & 0x7f) {
      case XCB_MAP_REQUEST: {
        auto* e = reinterpret_cast<xcb_map_request_event_t*>(event);
        AtomList states = display_.states(e->window);
        QSize size;
        if (auto* g = xcb_get_geometry_reply(c, xcb_get_geometry(c, e->window), nullptr)) {
          size = QSize(g->width, g->height);
          std::free(g);
        }
        {
          std::lock_guard lock(mutex_);
          Managed& m = windows_[e->window];
          m.statesAtMapRequests.push_back(states);
          m.sizesAtMapRequests.push_back(size);
          m.mapped = true;
        }
        putFrame(c, e->window);
        xcb_map_window(c, e->window);
        setWmState(c, e->window, kNormal);
        break;
      }
      case XCB_CONFIGURE_REQUEST: {
        auto* e = reinterpret_cast<xcb_configure_request_event_t*>(event);
        std::vector<uint32_t> values;
        const uint16_t m = e->value_mask;
        if (m & XCB_CONFIG_WINDOW_X) values.push_back(uint32_t(e->x));
        if (m & XCB_CONFIG_WINDOW_Y) values.push_back(uint32_t(e->y));
        if (m & XCB_CONFIG_WINDOW_WIDTH) values.push_back(e->width);
        if (m & XCB_CONFIG_WINDOW_HEIGHT) values.push_back(e->height);
        if (m & XCB_CONFIG_WINDOW_BORDER_WIDTH) values.push_back(e->border_width);
        if (m & XCB_CONFIG_WINDOW_SIBLING) values.push_back(e->sibling);
        if (m & XCB_CONFIG_WINDOW_STACK_MODE) values.push_back(e->stack_mode);
        xcb_configure_window(c, e->window, m, values.data());
        break;
      }
      case XCB_UNMAP_NOTIFY: {  // the real one and Qt's synthetic one
        auto* e = reinterpret_cast<xcb_unmap_notify_event_t*>(event);
        {
          std::lock_guard lock(mutex_);
          if (!windows_.contains(e->window) || !windows_[e->window].mapped) break;
          windows_[e->window].mapped = false;
        }
        std::this_thread::sleep_for(kWithdrawalDelay);
        xcb_delete_property(c, e->window, netWmState_);
        setWmState(c, e->window, kWithdrawn);
        // The server has it all before anyone hears of the withdrawal.
        std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
        std::lock_guard lock(mutex_);
        ++windows_[e->window].withdrawals;
        break;
      }
      case XCB_PROPERTY_NOTIFY: {
        auto* e = reinterpret_cast<xcb_property_notify_event_t*>(event);
        if (e->atom != netWmState_) break;
        std::lock_guard lock(mutex_);
        if (!windows_.contains(e->window) || !windows_[e->window].mapped) break;
        Managed& m = windows_[e->window];
        if (m.ownWritesPending > 0)
          --m.ownWritesPending;
        else
          ++m.clientWritesWhileMapped;
        break;
      }
      case XCB_CLIENT_MESSAGE: {
        // Only for windows it manages; a withdrawn window's property is
        // the client's.
        auto* e = reinterpret_cast<xcb_client_message_event_t*>(event);
        if (supported_ && e->type == frameRequest_) {
          putFrame(c, e->window);
          break;
        }
        if (e->type != netWmState_ || e->format != 32) break;
        {
          std::lock_guard lock(mutex_);
          if (!windows_.contains(e->window) || !windows_[e->window].mapped) break;
          ++windows_[e->window].ownWritesPending;
        }
        AtomList states = display_.states(e->window);
        for (int i : {1, 2}) {
          const xcb_atom_t a = e->data.data32[i];
          if (!a) continue;
          const bool has = contains(states, a);
          const uint32_t action = e->data.data32[0];  // 0 remove, 1 add, 2 toggle
          if (has && (action == 0 || action == 2))
            std::erase(states, a);
          else if (!has && (action == 1 || action == 2))
            states.push_back(a);
        }
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, e->window, netWmState_, XCB_ATOM_ATOM, 32,
                            static_cast<uint32_t>(states.size()), states.data());
        break;
      }
      default:
        break;
    }
  }

  void putFrame(xcb_connection_t* c, xcb_window_t w) {
    if (!frame_) return;
    const uint32_t extents[4] = {uint32_t(frame_->left()), uint32_t(frame_->right()),
                                 uint32_t(frame_->top()), uint32_t(frame_->bottom())};
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, frameExtents_, XCB_ATOM_CARDINAL, 32, 4,
                        extents);
  }

  void setWmState(xcb_connection_t* c, xcb_window_t w, uint32_t state) {
    const uint32_t value[2] = {state, XCB_WINDOW_NONE};
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, wmState_, wmState_, 32, 2, value);
  }

  static constexpr std::chrono::milliseconds kWithdrawalDelay{40};
  static constexpr uint32_t kWithdrawn = 0, kNormal = 1;  // WM_STATE values
  XServer display_;
  xcb_atom_t netWmState_ = XCB_ATOM_NONE;
  xcb_atom_t wmState_ = XCB_ATOM_NONE;
  xcb_atom_t frameExtents_ = XCB_ATOM_NONE;
  xcb_atom_t frameRequest_ = XCB_ATOM_NONE;
  xcb_atom_t supported_ = XCB_ATOM_NONE;  // set while it answers frame requests
  std::optional<QMargins> frame_;
  bool running_ = false;
  std::atomic<bool> stop_{false};
  std::thread thread_;
  mutable std::mutex mutex_;
  std::map<xcb_window_t, Managed> windows_;
};

}  // namespace testing_x
