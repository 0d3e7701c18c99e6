/*
 * Shows a fixed sketch of the phantom with a caption and a Close button. The constructor lays out
 * the label and button on a 340 × 300 client area. paintEvent draws the sketch behind them on each
 * repaint. Close only hides the window.
 */
#include "windows/phantom_window.h"

#include <QPainter>

#include "app/app.h"
#include "pictures/pictures.h"
#include "platform/controls.h"
#include "platform/desktop.h"

namespace gui {

PhantomWindow::PhantomWindow(App& app, int windowNumber) : FormBase(app.windows, windowNumber) {
  setWindowTitle(QStringLiteral("Phantom"));
  // Both the caption (y 218 to 244) and the button (y 254 to 288) lie inside this 300-pixel
  // height.
  setClientSizePixels(340, 300);
  platform::makeLabel(this, QStringLiteral("Label1"),
                      QStringLiteral("Schematic diagram of the phantom"),
                      platform::fromPixels(20, 218, 300, 26), platform::timesFont(12));
  closeButton_ =
      platform::makeButton(this, QStringLiteral("Command1"), QStringLiteral("Close"),
                           platform::fromPixels(110, 254, 120, 34), platform::timesFont(12));
  // hide() keeps the widget alive, so the same PhantomWindow object can be shown again later.
  connect(closeButton_, &QPushButton::clicked, this, [this] { hide(); });
}

void PhantomWindow::paintEvent(QPaintEvent*) {
  // The window's own background picture, at its top left.
  QPainter p(this);
  // The white fill comes first, so any area the picture leaves uncovered is white and not left
  // over from earlier paints.
  p.fillRect(rect(), Qt::white);
  p.drawPicture(0, 0, pictures::phantomSketch());
}

}  // namespace gui
