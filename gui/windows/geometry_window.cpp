/*
 * Shows a fixed-size window holding two stored geometry pictures in the same place, one upright
 * and one upside down, with only one visible at a time. The flip button swaps which picture is
 * visible and records the choice in flipped_. showUpright resets the window to the upright picture
 * before showing and raising it, which is how ShowGeometryPicture opens it through the window
 * registry. Close only hides the window, so the window and its state outlive each showing.
 */
#include "windows/geometry_window.h"

#include "app/app.h"
#include "pictures/pictures.h"
#include "platform/controls.h"
#include "platform/desktop.h"
#include "windows/window_catalog.h"

namespace gui {

namespace {
constexpr int kPictureWidth = 466;   // pixels
constexpr int kPictureHeight = 621;  // pixels
}  // namespace

GeometryWindow::GeometryWindow(App& app, int windowNumber) : FormBase(app.windows, windowNumber) {
  setWindowTitle(QStringLiteral("Geometry"));
  // Leaves 8-pixel margins around the picture and room below it for the button row, which starts
  // 20 pixels under the picture height and is 34 high.
  setClientSizePixels(kPictureWidth + 16, kPictureHeight + 64);
  setAutoFillBackground(true);
  platform::setBackground(this, platform::kWhite);

  upright_ = new platform::PictureBox(this, QStringLiteral("Picture1"));
  upsideDown_ = new platform::PictureBox(this, QStringLiteral("Picture2"));
  upright_->setStoredPicture(pictures::geometry(false));
  upsideDown_->setStoredPicture(pictures::geometry(true));
  for (platform::PictureBox* p : {upright_, upsideDown_})
    p->setGeometry(8, 8, kPictureWidth, kPictureHeight);
  // Starts upright, matching flipped_ being false.
  upsideDown_->setVisible(false);

  const QFont font = platform::timesFont(12);
  flipButton_ =
      platform::makeButton(this, QStringLiteral("Command2"), QStringLiteral("Display upside down"),
                           platform::fromPixels(60, (kPictureHeight + 20), 200, 34), font);
  closeButton_ =
      platform::makeButton(this, QStringLiteral("Command1"), QStringLiteral("Close"),
                           platform::fromPixels(300, (kPictureHeight + 20), 120, 34), font);
  connect(flipButton_, &QPushButton::clicked, this, [this] { FlipGeometryPicture(); });
  connect(closeButton_, &QPushButton::clicked, this, [this] { hide(); });
}

void GeometryWindow::FlipGeometryPicture() {
  // The visibility of the two boxes is set before flipped_, so that both steps agree and isFlipped
  // tells which picture is visible.
  const bool toUpsideDown = !flipped_;
  upsideDown_->setVisible(toUpsideDown);
  upright_->setVisible(!toUpsideDown);
  flipped_ = toUpsideDown;
}

void GeometryWindow::showUpright() {
  // Any earlier flip is discarded, so every opening starts upright.
  flipped_ = false;
  upright_->setVisible(true);
  upsideDown_->setVisible(false);
  show();
  raise();
}

void ShowGeometryPicture(App& app) { getWindow<GeometryWindow>(app).showUpright(); }

}  // namespace gui
