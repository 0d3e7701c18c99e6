#include "windows/geometry_window.h"

#include "app/app.h"
#include "pictures/pictures.h"
#include "platform/controls.h"
#include "platform/desktop.h"

namespace gui {

namespace {
constexpr int kPictureWidth = 466;   // pixels
constexpr int kPictureHeight = 621;  // pixels
}  // namespace

Form4::Form4(App& app) : FormBase(app.forms, kNumber), app_(app) {
  setWindowTitle(QStringLiteral("Geometry"));
  setClientSizePixels(kPictureWidth + 16, kPictureHeight + 64);
  setAutoFillBackground(true);
  platform::setBackground(this, QColor(255, 255, 255));

  Picture1 = new platform::PictureBox(this, QStringLiteral("Picture1"));
  Picture2 = new platform::PictureBox(this, QStringLiteral("Picture2"));
  Picture1->setStoredPicture(pictures::geometry(false));
  Picture2->setStoredPicture(pictures::geometry(true));
  for (platform::PictureBox* p : {Picture1, Picture2})
    p->setGeometry(8, 8, kPictureWidth, kPictureHeight);
  Picture2->setVisible(false);

  const QFont font = platform::timesFont(12);
  Command2 = platform::makeButton(
      this, QStringLiteral("Command2"), QStringLiteral("Display upside down"),
      platform::Twips{60 * 15, (kPictureHeight + 20) * 15, 200 * 15, 34 * 15}, font);
  Command1 = platform::makeButton(
      this, QStringLiteral("Command1"), QStringLiteral("Close"),
      platform::Twips{300 * 15, (kPictureHeight + 20) * 15, 120 * 15, 34 * 15}, font);
  connect(Command2, &QPushButton::clicked, this, [this] { FlipGeometryPicture(); });
  connect(Command1, &QPushButton::clicked, this, [this] { hide(); });
}

void Form4::FlipGeometryPicture() {
  int& flipped = app_.state.GeometryFlipped;
  const bool toUpsideDown = flipped == 0;
  Picture2->setVisible(toUpsideDown);
  Picture1->setVisible(!toUpsideDown);
  flipped = toUpsideDown ? 1 : 0;
}

void ShowGeometryPicture(App& app) {
  app.state.GeometryFlipped = 0;
  Form4& form = app.forms.get<Form4>();
  form.Picture1->setVisible(true);
  form.Picture2->setVisible(false);
  form.show();
  form.raise();
}

}  // namespace gui
