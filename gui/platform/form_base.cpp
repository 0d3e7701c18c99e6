#include "platform/form_base.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QShowEvent>

#include "platform/form_registry.h"
#include "platform/units.h"
#include "platform/window_state.h"

namespace platform {

FormBase::FormBase(FormRegistry& registry, int number)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint),
      registry_(registry),
      number_(number) {
  setObjectName(QStringLiteral("Form%1").arg(number));
}

void FormBase::setClientSizeTwips(int width, int height) { setFixedSize(twipsSize(width, height)); }

void FormBase::setClientSizePixels(int width, int height) { setFixedSize(width, height); }

void FormBase::setShownInTaskbar(bool shown) {
  if (shown == shownInTaskbar_) return;
  shownInTaskbar_ = shown;
  // A hidden window gets the state at its next show event.
  if (isVisible()) requestSkipTaskbar(*this, !shown);
}

void FormBase::showEvent(QShowEvent* event) {
  // Qt sends this before it maps the window; a window manager may have
  // cleared the state when the window was last hidden.
  if (!event->spontaneous()) putSkipTaskbarBeforeMap(*this, !shownInTaskbar_);
  if (!shownOnce_) {
    shownOnce_ = true;
    if (centre_) {
      if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
      }
    }
  }
  QWidget::showEvent(event);
}

void FormBase::closeEvent(QCloseEvent* event) {
  // Only the user's close box reaches here; the program hides windows.
  onUnload();
  event->accept();
  registry_.release(*this);
  hide();
  deleteLater();
}

}  // namespace platform
