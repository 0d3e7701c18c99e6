#include "platform/form_base.h"

#include <QAccessibleWidget>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QShowEvent>

#include "platform/form_registry.h"
#include "platform/units.h"
#include "platform/window_state.h"

namespace platform {

namespace {

constexpr int kControlMargin = 4;     // pixels kept free beyond the last control
constexpr int kFrameRequestMs = 100;  // longest wait for a window manager's frame

// Windows are read as windows (or dialogs), not as a filler inside one.
QAccessibleInterface* formInterface(const QString&, QObject* object) {
  auto* form = qobject_cast<FormBase*>(object);
  return form ? new QAccessibleWidget(form, form->accessibleRole()) : nullptr;
}

}  // namespace

FormBase::FormBase(FormRegistry& registry, int number)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint),
      registry_(registry),
      number_(number) {
  static const bool accessibleWindows = (QAccessible::installFactory(&formInterface), true);
  Q_UNUSED(accessibleWindows);
  watchFrameExtents();
  setObjectName(QStringLiteral("Form%1").arg(number));
}

void FormBase::setClientSizeTwips(int width, int height) {
  const QSize size = twipsSize(width, height);
  setClientSizePixels(size.width(), size.height());
}

void FormBase::setClientSizePixels(int width, int height) {
  outer_ = QSize();
  frame_ = QMargins();
  setFixedSize(width, height);
}

void FormBase::setOuterSizeTwips(int width, int height) {
  setOuterSizePixels(twipsToPixels(width), twipsToPixels(height));
}

void FormBase::setOuterSizePixels(int width, int height) {
  outer_ = QSize(width, height);
  applyOuterSize(frameExtents(*this));
}

void FormBase::applyOuterSize(std::optional<QMargins> reported) {
  if (!outer_.isValid()) return;
  frame_ = reported.value_or(kDefaultFrame);
  QSize client = outer_.shrunkBy(frame_);
  const QRect controls = childrenRect();
  if (!controls.isEmpty())
    client = client.expandedTo(
        QSize(controls.right() + 1 + kControlMargin, controls.bottom() + 1 + kControlMargin));
  setFixedSize(client);
}

void FormBase::setShownInTaskbar(bool shown) {
  if (shown == shownInTaskbar_) return;
  shownInTaskbar_ = shown;
  // A hidden window gets the state at its next show event.
  if (isVisible()) requestSkipTaskbar(*this, !shown);
}

bool FormBase::event(QEvent* event) {
  if (event->type() == frameExtentsChangedEvent()) {
    applyOuterSize(frameExtents(*this));
    return true;
  }
  return QWidget::event(event);
}

void FormBase::showEvent(QShowEvent* event) {
  // Qt sends this before it maps the window; a window manager may have
  // cleared the state when the window was last hidden.
  if (!event->spontaneous()) {
    putSkipTaskbarBeforeMap(*this, !shownInTaskbar_);
    // The first mapping already has the size, where the window manager
    // tells its frame beforehand.
    if (outer_.isValid()) {
      std::optional<QMargins> frame = frameExtents(*this);
      if (!frame) frame = requestFrameExtents(*this, kFrameRequestMs);
      applyOuterSize(frame);
    }
  }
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
