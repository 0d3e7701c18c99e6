/*
 * Builds the start window: a shadowed two-colour title, four lines of description, two stored
 * pictures and three buttons. Either edition button records the edition in the shared state, then
 * shows and activates that edition's main input window and hides this one. Exit and unloading this
 * window share one path: every helper program is ended, each work file is deleted, and the program
 * ends.
 */
#include "windows/start_window.h"

#include <QFile>

#include <formats/work_files.h>

#include "app/app.h"
#include "pictures/pictures.h"
#include "platform/controls.h"
#include "platform/desktop.h"
#include "windows/main_input_window.h"
#include "windows/window_catalog.h"

namespace gui {

using platform::Twips;

namespace {

// Applied to both left and top, so the yellow copy sits 3 pixels right of and below the red one.
constexpr int kShadowOffset = 3;  // pixels between the two drawings of the title

// A text drawn twice, yellow underneath and red a few pixels up and left.
void shadowedText(QWidget* parent, const QString& text, int left, int top, int width, int height,
                  const QFont& font) {
  // The yellow label is created first. In Qt a later sibling widget is drawn above an earlier one,
  // so the red text lies on top.
  platform::makeLabel(
      parent, {}, text,
      platform::fromPixels((left + kShadowOffset), (top + kShadowOffset), width, height), font,
      platform::kYellow);
  platform::makeLabel(parent, {}, text, platform::fromPixels(left, top, width, height), font,
                      platform::kRed);
}

}  // namespace

StartWindow::StartWindow(App& app, int windowNumber)
    : FormBase(app.windows, windowNumber), app_(app) {
  setWindowTitle(QStringLiteral("   Trevana-Pev-3"));
  setShownInTaskbar(false);
  setClientSizePixels(1000, 470);
  setCentredOnFirstShow(true);

  shadowedText(this, QStringLiteral("Trevana-Pev"), 24, 24, 330, 70,
               platform::timesFont(40, true, true));
  shadowedText(this, QStringLiteral("version 3"), 250, 96, 200, 40,
               platform::timesFont(20, true, true));

  const QFont italic = platform::timesFont(15.75, false, true);
  const char* lines[] = {"Calculation of side scattered dose",
                         "distribution, side scattered photon", "spectra and caregiver's eye lens",
                         "dose in diagnostic X-rays"};
  // Labels 28 pixels high every 30 pixels from top 160, so the fourth line starts at 250.
  for (int k = 0; k < 4; ++k)
    platform::makeLabel(this, {}, QString::fromLatin1(lines[k]),
                        platform::fromPixels(40, (160 + 30 * k), 400, 28), italic);

  puppy_ = new platform::PictureBox(this, QStringLiteral("Picture2"));
  puppy_->setGeometry(400, 32, 32, 32);
  // The box takes the window's own background colour, so only the picture stands out against the
  // form.
  puppy_->setBackColor(palette().color(QPalette::Window));
  puppy_->setStoredPicture(pictures::puppy());

  exampleMap_ = new platform::PictureBox(this, QStringLiteral("Picture1"));
  exampleMap_->setGeometry(455, 28, 533, 415);
  exampleMap_->setStoredPicture(pictures::exampleMap());

  const QFont buttons = platform::timesFont(14.25);
  englishButton_ =
      platform::makeButton(this, QStringLiteral("Command1"), QStringLiteral("English edition"),
                           platform::fromPixels(40, 320, 180, 40), buttons);
  japaneseButton_ =
      platform::makeButton(this, QStringLiteral("Command2"), QStringLiteral("Japanese edition"),
                           platform::fromPixels(240, 320, 180, 40), buttons);
  exitButton_ = platform::makeButton(this, QStringLiteral("Command3"), QStringLiteral("Exit"),
                                     platform::fromPixels(170, 385, 120, 40), buttons);
  exitButton_->setToolTip(QStringLiteral("  --- bye ---  "));

  connect(englishButton_, &QPushButton::clicked, this, [this] { ChooseEdition(Edition::English); });
  connect(japaneseButton_, &QPushButton::clicked, this,
          [this] { ChooseEdition(Edition::Japanese); });
  // Exit takes the same path as onUnload, so closing the window and pressing Exit clean up alike.
  connect(exitButton_, &QPushButton::clicked, this, [this] { RemoveWorkFiles(); });
}

void StartWindow::ChooseEdition(Edition edition) {
  // This must precede getWindow, for the reason given below.
  app_.state.Edition = edition;
  // Created here when it does not exist, so its load step sees the edition.
  MainInputWindow& main = getWindow<MainInputWindow>(app_, edition);
  main.show();
  main.raise();
  main.activateWindow();
  hide();
}

void StartWindow::RemoveWorkFiles() {
  // An alucalc or gridfine still running would write its file again; the
  // steps waiting for them have nothing left to show.
  app_.programs.endAll();
  // QFile::remove only returns false for a file that is absent, so any subset of work files may
  // exist.
  for (const char* name : formats::kWorkFileNames) QFile::remove(QString::fromLatin1(name));
  // The program ends only after the helpers are stopped and their files removed, so nothing
  // rewrites them afterwards.
  app_.endProgram();
}

}  // namespace gui
