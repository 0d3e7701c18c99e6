#pragma once
// The common part of every window: its number and name, its load and
// unload steps, a fixed border without minimise and maximise buttons, its
// place in the task bar, and destruction by the title-bar close box.
// Subclasses that handle the show event call FormBase::showEvent.
#include <QWidget>

namespace platform {

class FormRegistry;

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
  // Centred on the screen at its first showing.
  void setCentredOnFirstShow(bool centred) { centre_ = centred; }
  // Listed in the desktop's task bar (the default) or kept out of it,
  // without changing the frame. Under X11 the window carries
  // _NET_WM_STATE_SKIP_TASKBAR from before each mapping; where the display
  // has no such hint, nothing happens.
  void setShownInTaskbar(bool shown);
  bool isShownInTaskbar() const { return shownInTaskbar_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  FormRegistry& registry_;
  int number_;
  bool centre_ = false;
  bool shownInTaskbar_ = true;
  bool shownOnce_ = false;
};

}  // namespace platform
