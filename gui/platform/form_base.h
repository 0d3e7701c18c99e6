#pragma once
// The common part of every window: its number and name, its load and
// unload steps, a fixed border without minimise and maximise buttons, its
// size, its place in the task bar, the role assistive tools read, and
// destruction by the title-bar close box. Subclasses that handle the show
// event call FormBase::showEvent.
#include <QAccessible>
#include <QMargins>
#include <QSize>
#include <QWidget>
#include <optional>

namespace platform {

class FormRegistry;

// The frame assumed while the window system reports none (offscreen, no
// window manager): a classic fixed dialog frame at 96 dpi, 4-pixel borders
// and a 23-pixel title bar.
inline constexpr QMargins kDefaultFrame{4, 4 + 23, 4, 4};

class FormBase : public QWidget {
  Q_OBJECT
 public:
  FormBase(FormRegistry& registry, int number);

  int number() const { return number_; }
  FormRegistry& forms() const { return registry_; }

  // The Load event: runs once after creation, before the first reference
  // that created the window returns.
  virtual void onLoad() {}
  // The Unload event: runs when the user closes the window with its close
  // box, just before it is destroyed.
  virtual void onUnload() {}

  // Client area size from twips; the window cannot be resized.
  void setClientSizeTwips(int width, int height);
  void setClientSizePixels(int width, int height);
  // Outer size, frame included: the client area is that less the frame the
  // window manager reports (kDefaultFrame while it reports none), and
  // follows when it reports another. The client area never cuts a
  // control: where the outer size leaves too little room, it grows to
  // hold every control with a small margin. Set after the controls.
  void setOuterSizeTwips(int width, int height);
  void setOuterSizePixels(int width, int height);
  // The frame the client area was last taken from, while an outer size is
  // set; and that outer size (empty when none).
  QMargins frameInUse() const { return frame_; }
  QSize outerSize() const { return outer_; }
  // Centred on the screen at its first showing.
  void setCentredOnFirstShow(bool centred) { centre_ = centred; }
  // Listed in the desktop's task bar (the default) or kept out of it,
  // without changing the frame. Under X11 the window carries
  // _NET_WM_STATE_SKIP_TASKBAR from before each mapping; where the display
  // has no such hint, nothing happens.
  void setShownInTaskbar(bool shown);
  bool isShownInTaskbar() const { return shownInTaskbar_; }
  // The role assistive tools read for the window: Window (the default)
  // or Dialog. Its name is its caption.
  void setAccessibleRole(QAccessible::Role role) { role_ = role; }
  QAccessible::Role accessibleRole() const { return role_; }

 protected:
  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  // The client area for the outer size and the frame the window manager
  // reported (a classic dialog frame where it reported none).
  void applyOuterSize(std::optional<QMargins> reported);

  FormRegistry& registry_;
  int number_;
  bool centre_ = false;
  bool shownInTaskbar_ = true;
  bool shownOnce_ = false;
  QAccessible::Role role_ = QAccessible::Window;
  QSize outer_;
  QMargins frame_;
};

}  // namespace platform
