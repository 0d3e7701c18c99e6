#pragma once
// Handlers yield to pending events, so a press can arrive while an earlier
// press of the same kind is still running. A guard marks such an action as
// running for as long as it lives; a second one finds it taken and the
// press is ignored. The flags live in the shared state, so they hold even
// when the window is closed and built again meanwhile.
namespace gui {

class BusyGuard {
 public:
  explicit BusyGuard(bool& busy) : busy_(busy), acquired_(!busy) {
    if (acquired_) busy_ = true;
  }
  ~BusyGuard() {
    if (acquired_) busy_ = false;
  }
  BusyGuard(const BusyGuard&) = delete;
  BusyGuard& operator=(const BusyGuard&) = delete;

  // False when the action was already running: ignore this press.
  bool acquired() const { return acquired_; }

 private:
  bool& busy_;
  bool acquired_;
};

}  // namespace gui
