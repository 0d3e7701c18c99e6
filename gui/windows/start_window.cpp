#include "windows/start_window.h"

#include <QFile>
#include <QLabel>

#include "app/app.h"
#include "windows/main_input_window_japanese.h"
#include "windows/main_input_window_english.h"
#include "pictures/pictures.h"
#include "platform/controls.h"
#include "platform/desktop.h"

namespace gui {

using platform::Twips;

namespace {

constexpr int kShadowOffset = 3;  // pixels between the two drawings of the title

// A text drawn twice, yellow underneath and red a few pixels up and left.
void shadowedText(QWidget* parent, const QString& text, int left, int top, int width,
                  int height, const QFont& font) {
  const QColor yellow(255, 255, 0), red(255, 0, 0);
  platform::makeLabel(parent, {}, text,
                      Twips{(left + kShadowOffset) * 15, (top + kShadowOffset) * 15,
                            width * 15, height * 15},
                      font, yellow);
  platform::makeLabel(parent, {}, text, Twips{left * 15, top * 15, width * 15, height * 15},
                      font, red);
}

}  // namespace

Form7::Form7(App& app) : FormBase(app.forms, kNumber), app_(app) {
  setWindowTitle(QStringLiteral("   Trevana-Pev-3"));
  setClientSizePixels(1000, 470);
  setCentredOnFirstShow(true);

  shadowedText(this, QStringLiteral("Trevana-Pev"), 24, 24, 330, 70,
               platform::timesFont(40, true, true));
  shadowedText(this, QStringLiteral("version 3"), 250, 96, 200, 40,
               platform::timesFont(20, true, true));

  const QFont italic = platform::timesFont(15.75, false, true);
  const char* lines[] = {"Calculation of side scattered dose", "distribution, side scattered photon",
                         "spectra and caregiver's eye lens", "dose in diagnostic X-rays"};
  for (int k = 0; k < 4; ++k)
    platform::makeLabel(this, {}, QString::fromLatin1(lines[k]),
                        Twips{40 * 15, (160 + 30 * k) * 15, 400 * 15, 28 * 15}, italic);

  Picture2 = new platform::PictureBox(this, QStringLiteral("Picture2"));
  Picture2->setGeometry(400, 32, 32, 32);
  Picture2->setBackColor(palette().color(QPalette::Window));
  Picture2->setStoredPicture(pictures::puppy());

  Picture1 = new platform::PictureBox(this, QStringLiteral("Picture1"));
  Picture1->setGeometry(455, 28, 533, 415);
  Picture1->setStoredPicture(pictures::exampleMap());

  const QFont buttons = platform::timesFont(14.25);
  Command1 = platform::makeButton(this, QStringLiteral("Command1"),
                                  QStringLiteral("English edition"),
                                  Twips{40 * 15, 320 * 15, 180 * 15, 40 * 15}, buttons);
  Command2 = platform::makeButton(this, QStringLiteral("Command2"),
                                  QStringLiteral("Japanese edition"),
                                  Twips{240 * 15, 320 * 15, 180 * 15, 40 * 15}, buttons);
  Command3 = platform::makeButton(this, QStringLiteral("Command3"), QStringLiteral("Exit"),
                                  Twips{170 * 15, 385 * 15, 120 * 15, 40 * 15}, buttons);
  Command3->setToolTip(QStringLiteral("  --- bye ---  "));

  connect(Command1, &QPushButton::clicked, this, [this] { ChooseEdition(2); });
  connect(Command2, &QPushButton::clicked, this, [this] { ChooseEdition(1); });
  connect(Command3, &QPushButton::clicked, this, [this] { RemoveWorkFiles(); });
}

void Form7::ChooseEdition(int edition) {
  app_.state.Edition = edition;
  // Created here when it does not exist, so its load step sees the edition.
  QWidget& main = edition == 1 ? static_cast<QWidget&>(app_.forms.get<Form2>())
                               : static_cast<QWidget&>(app_.forms.get<Form8>());
  main.show();
  main.raise();
  main.activateWindow();
  hide();
}

void Form7::RemoveWorkFiles() {
  for (const char* name : kWorkFiles) QFile::remove(QString::fromLatin1(name));
  app_.endProgram();
}

}  // namespace gui
