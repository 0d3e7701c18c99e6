/*
 * Builds and runs the main input window, laying every control at fixed pixel positions with the
 * edition's texts and fonts: the title and description, geometry panel (1), conditions panel (2)
 * with its rectification frame, the reference panel for beam quality, and the step buttons. The
 * rectification lives in app state; option clicks and each showing of the window set it, while
 * selection from code does not. The spectrum button first waits for an earlier alucalc to end. It
 * then reads and limits the boxes, checks the conditions, computes the spectrum into shared state,
 * writes the spectrum file, removes the old beam quality, starts alucalc and plots. Other buttons
 * open the results, simulation start, geometry and phantom windows, or return to the start window.
 */
#include "windows/main_input_window.h"

#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <cmath>
#include <memory>

#include <formats/text_error.h>
#include <formats/work_files.h>

#include "app/app.h"
#include "app/busy_guard.h"
#include "app/console_programs.h"
#include "app/refusal_log.h"
#include "model/attenuation_tables.h"
#include "model/messages.h"
#include "model/simulation_conditions.h"
#include "model/spectrum_model.h"
#include "model/text_input.h"
#include "pictures/pictures.h"
#include "platform/controls.h"
#include "platform/desktop.h"
#include "windows/eye_lens_window.h"
#include "windows/geometry_window.h"
#include "windows/phantom_window.h"
#include "windows/results_window.h"
#include "windows/simulation_start_window.h"
#include "windows/spectrum_window.h"
#include "windows/window_catalog.h"

namespace gui {

using platform::Twips;

namespace {

// Layout in client pixels. Panel (1) spans y 194 to 310; panel (2) and the reference panel span
// 320 to 590; the buttons start at 604, below both.
constexpr int kWidth = 900;               // pixels, client area
constexpr int kHeight = 700;              // pixels
constexpr int kLineHeight = 21;           // pixels, one line of a heading
constexpr int kGeometryPanelTop = 194;    // pixels, panel (1)
constexpr int kConditionsPanelTop = 320;  // pixels, panel (2) and the reference data
constexpr int kReferencePanelLeft = 576;  // pixels
constexpr int kButtonsTop = 604;          // pixels

// The box's leading number, as leadingValue parses it from the text.
double boxValue(const QLineEdit& box) { return leadingValue(box.text()); }

}  // namespace

// Japanese texts in a Japanese font, everything else in Times New Roman.
struct MainInputWindow::Fonts {
  // The Japanese edition uses the Japanese font for headings and prose. Units, box contents and
  // step numbers always use Times 12, so they look the same in both editions.
  explicit Fonts(bool japanese)
      : text(japanese ? platform::japaneseFont(11) : platform::timesFont(12)),
        bold(japanese ? platform::japaneseFont(11, true) : platform::timesFont(12, true)),
        latin(platform::timesFont(12)),
        boxes(platform::timesFont(12)),
        stepNumber(platform::timesFont(12, true)) {}
  QFont text, bold, latin, boxes, stepNumber;
};

// t_ is filled before build() runs, since every build step reads it. The icon picture is set
// afterwards because titleIcon_ is only created inside buildTitle.
MainInputWindow::MainInputWindow(App& app, int windowNumber, Edition edition)
    : FormBase(app.windows, windowNumber),
      app_(app),
      edition_(edition),
      t_(editionTexts<MainWindowTexts>(edition)) {
  build();
  titleIcon_->setStoredPicture(edition == Edition::Japanese ? pictures::memoNote()
                                                            : pictures::pennant());
}

// ---- building -----------------------------------------------------------------

void MainInputWindow::build() {
  const MainWindowTexts& t = t_;
  setWindowTitle(t.caption);
  // Only the Japanese main window is listed in the task bar.
  setShownInTaskbar(edition_ == Edition::Japanese);
  setClientSizePixels(kWidth, kHeight);
  setCentredOnFirstShow(true);

  // The fonts live only during building; each control takes its font when it is made.
  const Fonts fonts(edition_ == Edition::Japanese);
  buildTitle(t, fonts);
  buildGeometryPanel(t, fonts);
  buildConditionsPanel(t, fonts);
  buildReferencePanel(t, fonts);
  buildButtons(t, fonts);
  // Called last, because it connects controls that the build steps have just created.
  connectControls();
}

namespace {

QLabel* label(QWidget* parent, const QString& s, Twips place, const QFont& f,
              const QColor& c = platform::kBlack) {
  return platform::makeLabel(parent, {}, s, place, f, c);
}

// One label per line, `kLineHeight` apart.
void lines(QWidget* parent, const QStringList& list, int left, int top, int width, const QFont& f) {
  // Entry k goes at top + 21·k; the three English description lines land at 52, 73 and 94.
  for (int k = 0; k < list.size(); ++k)
    label(parent, list[k], platform::fromPixels(left, top + kLineHeight * k, width, kLineHeight),
          f);
}

}  // namespace

void MainInputWindow::buildTitle(const MainWindowTexts& t, const Fonts& f) {
  const bool japanese = edition_ == Edition::Japanese;
  titleIcon_ = new platform::PictureBox(this, QStringLiteral("Picture2"));
  titleIcon_->setGeometry(16, 8, 32, 32);
  // The window's own background colour, so the icon appears to sit directly on the form.
  titleIcon_->setBackColor(palette().color(QPalette::Window));
  const QFont titleFont =
      japanese ? platform::japaneseFont(15, true) : platform::timesFont(15, true);
  label(this, t.title, platform::fromPixels(58, 10, 830, 28), titleFont, platform::kBlue);
  if (japanese) {
    // The rule under the Japanese title is as wide as the title's rendered text, not the label's
    // 830 pixels.
    const int w = QFontMetrics(titleFont).horizontalAdvance(t.title);
    platform::makeRule(this, platform::fromPixels(58, 39, w, 2), platform::kBlue);
  }

  // Description panel.
  platform::makePanel(this, {}, platform::fromPixels(16, 48, 868, 96), platform::kLightCyan);
  lines(this, t.description, 28, 52, 850, f.text);
  // The note is placed one line below the last description line, so its height follows the
  // edition's line count.
  label(this, t.note,
        platform::fromPixels(28, 52 + kLineHeight * int(t.description.size()), 850, kLineHeight),
        f.text);

  lines(this, t.procedure, 16, 148, 600, f.bold);
}

void MainInputWindow::buildGeometryPanel(const MainWindowTexts& t, const Fonts& f) {
  const int top = kGeometryPanelTop;
  platform::makePanel(this, {}, platform::fromPixels(16, top, 868, 116), platform::kLightCyan);
  label(this, QStringLiteral("(1)"), platform::fromPixels(24, top + 6, 30, kLineHeight),
        f.stepNumber);
  lines(this, t.panel1Heading, 58, top + 6, 90, f.bold);
  lines(this, t.phantom, 150, top + 6, 250, f.text);
  // Only an edition with axis texts gets captions; English leaves phantomAxes empty.
  if (!t.phantomAxes.isEmpty()) {
    // Under the three numbers of "45 × 30 × 20  cm".
    const QFontMetrics m(f.text);
    const QString dims = t.phantom.value(1);
    // Character offsets of each number in the dimension text. The first number is taken to start
    // the text, so "45 × 30 × 20  cm" gives 0, 5 and 10.
    const int positions[] = {0, int(dims.indexOf(QStringLiteral("30"))),
                             int(dims.indexOf(QStringLiteral("20")))};
    for (int k = 0; k < 3; ++k) {
      // The centre is the panel's x of 150, plus the width of the text before the number, plus
      // half the two-digit number's width. The 60-pixel caption is centred on it.
      const int centre = 150 + m.horizontalAdvance(dims.left(positions[k])) +
                         m.horizontalAdvance(dims.mid(positions[k], 2)) / 2;
      platform::makeLabel(this, {}, t.phantomAxes[k],
                          platform::fromPixels(centre - 30, top + 48, 60, 20),
                          platform::japaneseFont(9), platform::kBlack, Qt::AlignCenter);
    }
  }
  label(this, t.standardNote, platform::fromPixels(150, top + 74, 260, kLineHeight), f.text);
  phantomButton_ = platform::makeButton(this, QStringLiteral("Command6"), t.phantomButton,
                                        platform::fromPixels(410, top + 30, 80, 34), f.text);

  lines(this, t.distanceHeading, 510, top + 6, 170, f.text);
  QLabel* distanceCaption =
      label(this, QStringLiteral("FSD ="), platform::fromPixels(510, top + 56, 50, 26), f.latin);
  focusSurfaceDistance_ = platform::makeTextBox(
      this, QStringLiteral("Text7"), platform::fromPixels(562, top + 54, 64, 28), f.boxes);
  platform::labelFor(distanceCaption, focusSurfaceDistance_);
  label(this, QStringLiteral("cm"), platform::fromPixels(632, top + 56, 30, 26), f.latin);

  label(this, t.fieldHeading, platform::fromPixels(690, top + 6, 190, kLineHeight), f.text);
  fieldLongAxis_ = platform::makeTextBox(this, QStringLiteral("Text13"),
                                         platform::fromPixels(690, top + 40, 60, 28), f.boxes);
  label(this, QStringLiteral("×"), platform::fromPixels(755, top + 42, 16, 26), f.latin);
  fieldShortAxis_ = platform::makeTextBox(this, QStringLiteral("Text14"),
                                          platform::fromPixels(774, top + 40, 60, 28), f.boxes);
  label(this, QStringLiteral("cm<sup>2</sup>"), platform::fromPixels(840, top + 42, 40, 26),
        f.latin);
  const QFont axisFont =
      edition_ == Edition::Japanese ? platform::japaneseFont(9) : platform::timesFont(10);
  label(this, t.longAxis, platform::fromPixels(686, top + 72, 72, 20), axisFont);
  label(this, t.shortAxis, platform::fromPixels(770, top + 72, 72, 20), axisFont);
  // The two field boxes share one heading, so each spoken name joins the heading with its own axis
  // text.
  platform::setSpokenName(fieldLongAxis_, t.fieldHeading + QLatin1Char(' ') + t.longAxis);
  platform::setSpokenName(fieldShortAxis_, t.fieldHeading + QLatin1Char(' ') + t.shortAxis);
}

void MainInputWindow::buildConditionsPanel(const MainWindowTexts& t, const Fonts& f) {
  const int top = kConditionsPanelTop;
  platform::makePanel(this, {}, platform::fromPixels(16, top, 548, 270), platform::kLightCyan);
  label(this, QStringLiteral("(2)"), platform::fromPixels(24, top + 6, 30, kLineHeight),
        f.stepNumber);
  lines(this, t.panel2Heading, 58, top + 6, 200, f.bold);
  struct Row {
    const char* name;
    const char* unit;
    QLineEdit** box;
  };
  // The order must match conditionLabels: row k takes label k and fills the member its pointer
  // names.
  const Row rows[] = {{"Text1", "kV", &tubeVoltage_},
                      {"Text5", "degree", &targetAngle_},
                      {"Text2", "mmAL eq.", &inherentFiltration_},
                      {"Text3", "mm", &alFilter_},
                      {"Text4", "mm", &cuFilter_}};
  for (int k = 0; k < 5; ++k) {
    // Rows are 36 pixels apart from top + 56, so the boxes sit at y 376, 412, 448, 484 and 520.
    const int y = top + 56 + 36 * k;
    QLabel* caption =
        label(this, t.conditionLabels.value(k), platform::fromPixels(40, y + 2, 180, 26), f.text);
    *rows[k].box = platform::makeTextBox(this, QString::fromLatin1(rows[k].name),
                                         platform::fromPixels(222, y, 70, 28), f.boxes);
    platform::labelFor(caption, *rows[k].box);
    label(this, QString::fromLatin1(rows[k].unit), platform::fromPixels(298, y + 2, 80, 26),
          f.latin);
  }
  label(this, QStringLiteral("( X-ray spectrum by Tucker's formula )"),
        platform::fromPixels(40, top + 240, 340, 22), platform::timesFont(11, false, true));

  rectificationFrame_ = platform::makeFrame(this, QStringLiteral("Frame2"), t.frameCaption,
                                            platform::fromPixels(392, top + 52, 160, 150), f.text);
  platform::setBackground(rectificationFrame_, platform::kLightCyan);
  // Option buttons start 28 pixels into the frame, or 46 when the frame has an inner caption line.
  int optionTop = 28;
  if (!t.frameInner.isEmpty()) {
    platform::makeLabel(rectificationFrame_, {}, t.frameInner,
                        platform::fromPixels(10, 22, 120, 20), f.text);
    optionTop = 46;
  }
  // Option7 to Option9, in the order that connectControls maps to rectification 1, 2 and 3.
  QRadioButton** options[] = {&constantPotential_, &threePhase_, &singlePhase_};
  for (int k = 0; k < 3; ++k)
    *options[k] = platform::makeOption(
        rectificationFrame_, QStringLiteral("Option%1").arg(7 + k), t.options.value(k),
        platform::fromPixels(12, optionTop + 32 * k, 144, 26), f.text);
}

void MainInputWindow::buildReferencePanel(const MainWindowTexts& t, const Fonts& f) {
  const int r = kReferencePanelLeft;
  const int top = kConditionsPanelTop;
  platform::makePanel(this, {}, platform::fromPixels(r, top, 308, 270), platform::kLightGreen);
  lines(this, t.referenceHeading, r + 12, top + 6, 290, f.bold);
  // Light-yellow boxes for the beam quality, which showBeamQuality fills and InitMainWindow
  // empties.
  auto output = [&](const char* name, Twips place) {
    return platform::makeTextBox(this, QString::fromLatin1(name), place, f.boxes, true,
                                 platform::kLightYellow);
  };
  QLabel* hvl =
      label(this, QStringLiteral("HVL"), platform::fromPixels(r + 12, top + 66, 50, 26), f.latin);
  halfValueLayer_ = output("Text9", platform::fromPixels(r + 66, top + 64, 100, 28));
  platform::labelFor(hvl, halfValueLayer_);
  label(this, QStringLiteral("mmAL"), platform::fromPixels(r + 172, top + 66, 60, 26), f.latin);
  QLabel* eeff =
      label(this, QStringLiteral("Eeff"), platform::fromPixels(r + 12, top + 106, 50, 26), f.latin);
  effectiveEnergy_ = output("Text10", platform::fromPixels(r + 66, top + 104, 100, 28));
  platform::labelFor(eeff, effectiveEnergy_);
  label(this, QStringLiteral("keV"), platform::fromPixels(r + 172, top + 106, 60, 26), f.latin);
  QLabel* fluence = label(this, QStringLiteral("Fluence / 1.0 [C/kg]"),
                          platform::fromPixels(r + 12, top + 150, 200, 24), f.latin);
  label(this, QStringLiteral(" ="), platform::fromPixels(r + 12, top + 182, 30, 26), f.latin);
  fluence_ = output("Text11", platform::fromPixels(r + 44, top + 180, 110, 28));
  platform::labelFor(fluence, fluence_);
  label(this, QStringLiteral("Photons / mm<sup>2</sup>"),
        platform::fromPixels(r + 160, top + 182, 140, 26), f.latin);
}

void MainInputWindow::buildButtons(const MainWindowTexts& t, const Fonts& f) {
  const int b = kButtonsTop;
  label(this, QStringLiteral("(3)"), platform::fromPixels(16, b + 10, 30, kLineHeight),
        f.stepNumber);
  spectrumButton_ = platform::makeButton(this, QStringLiteral("Command1"), t.spectrumButton,
                                         platform::fromPixels(48, b, 200, 40), f.text);
  // Tooltips are added only where the edition supplies one, so English leaves these two buttons
  // without.
  if (!t.spectrumTip.isEmpty()) spectrumButton_->setToolTip(t.spectrumTip);
  label(this, QStringLiteral("(4)"), platform::fromPixels(268, b + 10, 30, kLineHeight),
        f.stepNumber);
  monteCarloButton_ = platform::makeButton(this, QStringLiteral("Command3"), t.monteCarloButton,
                                           platform::fromPixels(300, b, 240, 40), f.text);
  monteCarloButton_->setToolTip(t.monteCarloTip);
  geometryButton_ = platform::makeButton(this, QStringLiteral("Command5"), t.geometryButton,
                                         platform::fromPixels(16, b + 50, 240, 38), f.text);
  if (!t.geometryTip.isEmpty()) geometryButton_->setToolTip(t.geometryTip);
  flower_ = new platform::PictureBox(this, QStringLiteral("Picture1"));
  flower_->setGeometry(272, b + 53, 32, 32);
  flower_->setBackColor(palette().color(QPalette::Window));
  flower_->setStoredPicture(pictures::flower());
  resultsButton_ = platform::makeButton(this, QStringLiteral("Command2"), t.resultsButton,
                                        platform::fromPixels(312, b + 50, 440, 38), f.text);
  exitButton_ = platform::makeButton(this, QStringLiteral("Command4"), QStringLiteral("Exit"),
                                     platform::fromPixels(770, b + 50, 114, 38), f.latin);
  exitButton_->setToolTip(QStringLiteral("   bye   "));
}

// Rectification codes match selectedRectification: 1 constant potential, 2 three-phase and 3
// single-phase.
void MainInputWindow::connectControls() {
  // A click by the user picks the rectification; selection from code does
  // not, so a window created hidden leaves the user's choice alone.
  connect(constantPotential_, &QRadioButton::clicked, this,
          [this] { app_.state.Rectification = 1; });
  connect(threePhase_, &QRadioButton::clicked, this, [this] { app_.state.Rectification = 2; });
  connect(singlePhase_, &QRadioButton::clicked, this, [this] { app_.state.Rectification = 3; });
  connect(spectrumButton_, &QPushButton::clicked, this, [this] { SpectrumButton(); });
  connect(resultsButton_, &QPushButton::clicked, this, [this] { OpenResultsWindow(); });
  connect(monteCarloButton_, &QPushButton::clicked, this, [this] { OpenSimulationStart(); });
  connect(exitButton_, &QPushButton::clicked, this, [this] { ExitButton(); });
  connect(geometryButton_, &QPushButton::clicked, this, [this] { ShowGeometryPicture(app_); });
  // The phantom window is fetched through getWindow on each click, then shown and raised to the
  // front.
  connect(phantomButton_, &QPushButton::clicked, this, [this] {
    PhantomWindow& phantom = getWindow<PhantomWindow>(app_);
    phantom.show();
    phantom.raise();
  });
}

// ---- load, show, close ------------------------------------------------------------

void MainInputWindow::InitMainWindow() {
  // Tables are loaded first, then the defaults: 80 kV, 12 degrees, 2.5 mm inherent, 1.5 mm Al, no
  // Cu, FSD 60 cm and a 20 × 20 field. The output boxes are cleared because no spectrum matches
  // these yet. setChecked leaves state alone; showEvent copies the choice.
  LoadTables(app_);
  tubeVoltage_->setText(QStringLiteral("80"));
  targetAngle_->setText(QStringLiteral("12"));
  inherentFiltration_->setText(QStringLiteral("2.5"));
  alFilter_->setText(QStringLiteral("1.5"));
  cuFilter_->setText(QStringLiteral("0"));
  constantPotential_->setChecked(true);
  halfValueLayer_->clear();
  effectiveEnergy_->clear();
  fluence_->clear();
  focusSurfaceDistance_->setText(QStringLiteral("60"));
  fieldLongAxis_->setText(QStringLiteral("20"));
  fieldShortAxis_->setText(QStringLiteral("20"));
}

// Anything other than three-phase or single-phase, including no option checked, counts as constant
// potential (1).
int MainInputWindow::selectedRectification() const {
  if (threePhase_->isChecked()) return 2;
  if (singlePhase_->isChecked()) return 3;
  return 1;
}

// Distance, then long and short axis, each the leading number of its box.
FieldSettings MainInputWindow::fieldSettings() const {
  return {boxValue(*focusSurfaceDistance_), boxValue(*fieldLongAxis_), boxValue(*fieldShortAxis_)};
}

void MainInputWindow::showBeamQuality(const BeamQualityTexts& quality) {
  halfValueLayer_->setText(quality.halfValueLayer);
  effectiveEnergy_->setText(quality.effectiveEnergy);
  fluence_->setText(quality.fluence);
}

void MainInputWindow::showEvent(QShowEvent* event) {
  // The window the user sees decides the rectification.
  app_.state.Rectification = selectedRectification();
  FormBase::showEvent(event);
}

// Closing the main window brings the start window back.
void MainInputWindow::onUnload() { app_.showStartWindow(); }

// ---- buttons --------------------------------------------------------------------

void MainInputWindow::SpectrumButton() { ComputeSpectrum(); }

// The results window is given this window as the one that opened it.
void MainInputWindow::OpenResultsWindow() {
  getWindow<ResultsWindow>(app_, edition_).OpenResultsWindow(*this);
}

void MainInputWindow::OpenSimulationStart() {
  const FieldSettings field = fieldSettings();
  const SimulationStartTexts t = editionTexts<SimulationStartTexts>(edition_);
  // The field size is refused first, so an oversized axis is reported before the spectrum or the
  // conditions are looked at.
  if (field.longAxis > kFieldLimit || field.shortAxis > kFieldLimit) {
    app_.messages.exclamation(t.fieldTooLarge);
    return;
  }
  // No simulation can begin without a spectrum photrak can read, nor with
  // conditions its result file could not hold: refused here, before the
  // history count is asked for.
  const std::optional<formats::SpectrumRecord> spectrum = readableSpectrum(app_, t);
  if (!spectrum) return;
  // Checks that the field, the other conditions and the spectrum read just above can be recorded,
  // before the start window opens.
  const formats::ConditionFault fault = conditionsFault(simulationConditions(field), *spectrum);
  if (fault.kind != formats::ConditionFault::Kind::None) {
    app_.messages.exclamation(conditionRefusalText(t, fault, kFieldLimit));
    return;
  }
  getWindow<SimulationStartWindow>(app_, edition_).ShowWithDefaults();
}

// Shows the start window, then hides this one instead of closing it.
void MainInputWindow::ExitButton() {
  app_.showStartWindow();
  hide();
}

// ---- the spectrum -----------------------------------------------------------------

namespace {

// The conditions hold filter thicknesses in cm and the file takes mm, so each is multiplied by
// kMmPerCm. A write failure is logged and reported, and false is returned.
bool writeSpectrumFile(App& app, const SpectrumConditions& c, const BinArray& spectrum,
                       double peak) {
  formats::TubeConditions tube;
  tube.tube_voltage = c.tubeVoltage;
  tube.target_angle = c.targetAngle;
  tube.inherent_filtration = kMmPerCm * c.inherentCm;
  tube.al_filter = kMmPerCm * c.alCm;
  tube.cu_filter = kMmPerCm * c.cuCm;
  try {
    formats::write_spectrum_file(formats::kSpectrumFileName, spectrum, peak, tube);
    return true;
  } catch (const formats::OutputError& error) {
    logRefusal(error);
    app.messages.exclamation(fileCannotBeWritten(app.state.Edition, formats::kSpectrumFileName));
    return false;
  }
}

// On a failed start the user is told which program could not run, and the caller stops before
// plotting.
bool startAlucalc(App& app) {
  if (!app.programs.start(Helper::Alucalc)) {
    app.messages.exclamation(programCannotBeStarted(app.state.Edition, kAlucalc));
    return false;
  }
  return true;
}

}  // namespace

bool MainInputWindow::ComputeSpectrum() {
  // One computation at a time: a press while this one waits or yields is
  // ignored, so the plot, "B_SPCTL.dat" and "HVL_S2.dat" always belong to
  // one set of conditions.
  auto busy = std::make_shared<BusyGuard>(app_.state.SpectrumBusy);
  if (!busy->acquired()) return false;
  // An alucalc of an earlier spectrum must end before the spectrum file
  // changes, so that it cannot write its beam quality after this
  // spectrum's. This goes on before an OK waiting for that alucalc, which
  // then finds its spectrum replaced.
  auto computed = std::make_shared<bool>(false);
  app_.programs.afterEnd(
      Helper::Alucalc, app_.alucalcWaitMs, this,
      [this, busy, computed](bool inTime) { *computed = computeAfterEarlierAlucalc(inTime); },
      HelperPrograms::Order::First);
  return *computed;
}

// A late alucalc is given up and reported with the wait in seconds, e.g. 30 for an alucalcWaitMs
// of 30000. No spectrum is computed.
bool MainInputWindow::computeAfterEarlierAlucalc(bool inTime) {
  if (!inTime) {
    // Ended, so that the next press computes.
    app_.programs.giveUp(Helper::Alucalc);
    app_.messages.exclamation(t_.earlierAlucalcLate.arg(app_.alucalcWaitMs / 1000.0));
    return false;
  }
  return computeSpectrumNow();
}

bool MainInputWindow::computeSpectrumNow() {
  App& app = app_;
  SharedState& state = app.state;
  // Bins 1 to kBins are cleared first, so any refusal below leaves a zero spectrum rather than the
  // previous one.
  for (int i = 1; i <= kBins; ++i) state.IncidentSpectrum[i] = 0;

  // Read the boxes; a limited value is written back to its box.
  SpectrumConditions c;
  const LimitedValue voltage = limitTubeVoltage(boxValue(*tubeVoltage_));
  if (voltage.newText) tubeVoltage_->setText(QString::fromStdString(*voltage.newText));
  c.tubeVoltage = voltage.value;
  c.targetAngle = boxValue(*targetAngle_);
  // The box is in mm; it is converted to cm before limiting, and a limited value is written back
  // as the limiter's own text.
  const LimitedValue inherent = limitInherentFiltration(kCmPerMm * boxValue(*inherentFiltration_));
  if (inherent.newText) inherentFiltration_->setText(QString::fromStdString(*inherent.newText));
  c.inherentCm = inherent.value;
  c.alCm = kCmPerMm * boxValue(*alFilter_);
  c.cuCm = kCmPerMm * boxValue(*cuFilter_);
  c.rectification = state.Rectification;
  // Conditions are refused before any table is read or any file is touched.
  if (const SpectrumRefusal refusal = checkConditions(c); refusal != SpectrumRefusal::None) {
    app.messages.exclamation(spectrumRefusalText(t_, refusal));
    return false;
  }

  // Compute. Tables that could not be read when the window was made are
  // tried again; the spectrum needs no other.
  if (!state.TablesRead) {
    if (const std::optional<formats::InputError> refusal = readSpectrumTables(state)) {
      refuseTable(app.messages, state.Edition, *refusal);
      return false;
    }
  }
  const AttenuationTables mu{state.MuTungsten, state.MuAluminum, state.MuCopper};
  const double peak = computeIncidentSpectrum(c, mu, state.IncidentSpectrum, state.PhaseSpectrum);
  // !(peak > 0) also catches NaN; an infinite peak is refused too. emptySpectrumCause then decides
  // which refusal text to show.
  if (!(peak > 0) || !std::isfinite(peak)) {
    app.messages.exclamation(spectrumRefusalText(t_, emptySpectrumCause(c, mu)));
    return false;
  }
  // What is written is what is plotted, whatever runs in the yield.
  const BinArray spectrum = state.IncidentSpectrum;

  // Write; the beam quality of the spectrum it replaces goes with it.
  if (!writeSpectrumFile(app, c, spectrum, peak)) return false;
  // The generation is bumped only after the file is written. The old beam-quality file is removed
  // so that no reader takes it for the new spectrum.
  ++state.SpectrumGeneration;
  QFile::remove(QString::fromLatin1(formats::kBeamQualityName));
  platform::yieldToEvents();

  // Start alucalc and plot. Without alucalc an earlier plot no longer
  // matches the file: it is hidden.
  if (!startAlucalc(app)) {
    // The spectrum file has already been replaced at this point, so the plot of the earlier
    // spectrum is hidden.
    if (SpectrumWindow* plot = existingWindow<SpectrumWindow>(app)) plot->hide();
    return false;
  }
  SpectrumWindow& plot = getWindow<SpectrumWindow>(app);
  // Its OK is the only reader of alucalc's output.
  app.programs.readBy(Helper::Alucalc, &plot);
  // The plot receives the copy taken before the yield, which matches the file just written.
  plot.DrawIncidentSpectrum(spectrum, peak);
  return true;
}

// ---- module procedures ------------------------------------------------------------

void LoadTables(App& app) {
  // The spectrum's tables are reported here, beside the spectrum button;
  // lead is reported where it is used (the lead shield).
  if (const std::optional<formats::InputError> refusal = readSpectrumTables(app.state))
    refuseTable(app.messages, app.state.Edition, *refusal);
  // A lead table that cannot be read is not reported here.
  readLeadTable(app.state);
  // Both lists are reset after the tables have been read.
  getWindow<ResultsWindow>(app, app.state.Edition).resetAngleList();
  getWindow<EyeLensWindow>(app).resetGlassesList();
}

}  // namespace gui
