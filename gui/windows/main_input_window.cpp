#include "windows/main_input_window.h"

#include <QFontMetrics>
#include <QLabel>
#include <QComboBox>
#include <QFile>
#include <cmath>
#include <formats/data_tables.h>
#include <formats/text_error.h>
#include <formats/windowed_io.h>
#include <formats/work_files.h>

#include "app/app.h"
#include "windows/results_window_japanese.h"
#include "windows/main_input_window_japanese.h"
#include "windows/results_window_english.h"
#include "windows/simulation_start_window.h"
#include "windows/phantom_window.h"
#include "windows/geometry_window.h"
#include "windows/start_window.h"
#include "windows/eye_lens_window.h"
#include "windows/main_input_window_english.h"
#include "windows/spectrum_window.h"
#include "model/choice_lists.h"
#include "model/spectrum_model.h"
#include "pictures/pictures.h"
#include "platform/controls.h"
#include "platform/desktop.h"

namespace gui {

using platform::Twips;

namespace {

constexpr int kWidth = 900;   // pixels, client area
constexpr int kHeight = 700;  // pixels

// Places in pixels; the control makers take twips.
Twips px(int left, int top, int width, int height) {
  return {left * platform::kTwipsPerPixel, top * platform::kTwipsPerPixel,
          width * platform::kTwipsPerPixel, height * platform::kTwipsPerPixel};
}

}  // namespace

MainInputWindow::MainInputWindow(App& app, int number, const MainWindowTexts& texts)
    : FormBase(app.forms, number), app_(app) {
  build(texts);
}

void MainInputWindow::build(const MainWindowTexts& t) {
  setWindowTitle(t.caption);
  setClientSizePixels(kWidth, kHeight);
  setCentredOnFirstShow(true);

  // Japanese texts in a Japanese font, everything else in Times New Roman.
  const QFont text = t.japanese ? platform::japaneseFont(11) : platform::timesFont(12);
  const QFont bold = t.japanese ? platform::japaneseFont(11, true) : platform::timesFont(12, true);
  const QFont latin = platform::timesFont(12);
  const QFont boxFont = platform::timesFont(12);
  const QColor blue(0, 0, 255);
  auto label = [this](const QString& s, Twips place, const QFont& f,
                      const QColor& c = QColor(0, 0, 0)) {
    return platform::makeLabel(this, {}, s, place, f, c);
  };
  auto lines = [&](const QStringList& list, int left, int top, int width, const QFont& f) {
    for (int k = 0; k < list.size(); ++k) label(list[k], px(left, top + 21 * k, width, 21), f);
  };

  // Title.
  Picture2 = new platform::PictureBox(this, QStringLiteral("Picture2"));
  Picture2->setGeometry(16, 8, 32, 32);
  Picture2->setBackColor(palette().color(QPalette::Window));
  const QFont titleFont =
      t.japanese ? platform::japaneseFont(15, true) : platform::timesFont(15, true);
  label(t.title, px(58, 10, 830, 28), titleFont, blue);
  if (t.japanese) {
    const int w = QFontMetrics(titleFont).horizontalAdvance(t.title);
    platform::makeRule(this, px(58, 39, w, 2), blue);
  }

  // Description panel.
  platform::makePanel(this, {}, px(16, 48, 868, 96), platform::kLightCyan);
  lines(t.description, 28, 52, 850, text);
  label(t.note, px(28, 52 + 21 * int(t.description.size()), 850, 21), text);

  lines(t.procedure, 16, 148, 600, bold);

  // Panel (1): phantom, distance, field.
  const int p1 = 194;
  platform::makePanel(this, {}, px(16, p1, 868, 116), platform::kLightCyan);
  label(QStringLiteral("(1)"), px(24, p1 + 6, 30, 21), platform::timesFont(12, true));
  lines(t.panel1Heading, 58, p1 + 6, 90, bold);
  lines(t.phantom, 150, p1 + 6, 250, text);
  if (!t.phantomAxes.isEmpty()) {
    // Under the three numbers of "45 × 30 × 20  cm".
    const QFontMetrics m(text);
    const QString dims = t.phantom.value(1);
    const int positions[] = {0, int(dims.indexOf(QStringLiteral("30"))),
                             int(dims.indexOf(QStringLiteral("20")))};
    for (int k = 0; k < 3; ++k) {
      const int centre = 150 + m.horizontalAdvance(dims.left(positions[k])) +
                         m.horizontalAdvance(dims.mid(positions[k], 2)) / 2;
      platform::makeLabel(this, {}, t.phantomAxes[k], px(centre - 30, p1 + 48, 60, 20),
                          platform::japaneseFont(9), QColor(0, 0, 0), Qt::AlignCenter);
    }
  }
  label(t.standardNote, px(150, p1 + 74, 260, 21), text);
  Command6 = platform::makeButton(this, QStringLiteral("Command6"), t.phantomButton,
                                  px(410, p1 + 30, 80, 34), text);

  lines(t.distanceHeading, 510, p1 + 6, 170, text);
  label(QStringLiteral("FSD ="), px(510, p1 + 56, 50, 26), latin);
  Text7 = platform::makeTextBox(this, QStringLiteral("Text7"), px(562, p1 + 54, 64, 28), boxFont);
  label(QStringLiteral("cm"), px(632, p1 + 56, 30, 26), latin);

  label(t.fieldHeading, px(690, p1 + 6, 190, 21), text);
  Text13 = platform::makeTextBox(this, QStringLiteral("Text13"), px(690, p1 + 40, 60, 28), boxFont);
  label(QStringLiteral("×"), px(755, p1 + 42, 16, 26), latin);
  Text14 = platform::makeTextBox(this, QStringLiteral("Text14"), px(774, p1 + 40, 60, 28), boxFont);
  label(QStringLiteral("cm<sup>2</sup>"), px(840, p1 + 42, 40, 26), latin);
  const QFont axisFont = t.japanese ? platform::japaneseFont(9) : platform::timesFont(10);
  label(t.longAxis, px(686, p1 + 72, 72, 20), axisFont);
  label(t.shortAxis, px(770, p1 + 72, 72, 20), axisFont);

  // Panel (2): irradiation conditions and rectification.
  const int p2 = 320;
  platform::makePanel(this, {}, px(16, p2, 548, 270), platform::kLightCyan);
  label(QStringLiteral("(2)"), px(24, p2 + 6, 30, 21), platform::timesFont(12, true));
  lines(t.panel2Heading, 58, p2 + 6, 200, bold);
  const char* names[] = {"Text1", "Text5", "Text2", "Text3", "Text4"};
  const char* units[] = {"kV", "degree", "mmAL eq.", "mm", "mm"};
  QLineEdit** boxes[] = {&Text1, &Text5, &Text2, &Text3, &Text4};
  for (int k = 0; k < 5; ++k) {
    const int y = p2 + 56 + 36 * k;
    label(t.conditionLabels.value(k), px(40, y + 2, 180, 26), text);
    *boxes[k] = platform::makeTextBox(this, QString::fromLatin1(names[k]),
                                      px(222, y, 70, 28), boxFont);
    label(QString::fromLatin1(units[k]), px(298, y + 2, 80, 26), latin);
  }
  label(QStringLiteral("( X-ray spectrum by Tucker's formula )"), px(40, p2 + 240, 340, 22),
        platform::timesFont(11, false, true));

  Frame2 = platform::makeFrame(this, QStringLiteral("Frame2"), t.frameCaption,
                               px(392, p2 + 52, 160, 150), text);
  platform::setBackground(Frame2, platform::kLightCyan);
  int optionTop = 28;
  if (!t.frameInner.isEmpty()) {
    platform::makeLabel(Frame2, {}, t.frameInner, px(10, 22, 120, 20), text);
    optionTop = 46;
  }
  QRadioButton** options[] = {&Option7, &Option8, &Option9};
  for (int k = 0; k < 3; ++k)
    *options[k] = platform::makeOption(Frame2, QStringLiteral("Option%1").arg(7 + k),
                                       t.options.value(k), px(12, optionTop + 32 * k, 144, 26),
                                       text);

  // Reference data.
  const int r = 576;
  platform::makePanel(this, {}, px(r, p2, 308, 270), platform::kLightGreen);
  lines(t.referenceHeading, r + 12, p2 + 6, 290, bold);
  label(QStringLiteral("HVL"), px(r + 12, p2 + 66, 50, 26), latin);
  Text9 = platform::makeTextBox(this, QStringLiteral("Text9"), px(r + 66, p2 + 64, 100, 28),
                                boxFont, true, platform::kLightYellow);
  label(QStringLiteral("mmAL"), px(r + 172, p2 + 66, 60, 26), latin);
  label(QStringLiteral("Eeff"), px(r + 12, p2 + 106, 50, 26), latin);
  Text10 = platform::makeTextBox(this, QStringLiteral("Text10"), px(r + 66, p2 + 104, 100, 28),
                                 boxFont, true, platform::kLightYellow);
  label(QStringLiteral("keV"), px(r + 172, p2 + 106, 60, 26), latin);
  label(QStringLiteral("Fluence / 1.0 [C/kg]"), px(r + 12, p2 + 150, 200, 24), latin);
  label(QStringLiteral(" ="), px(r + 12, p2 + 182, 30, 26), latin);
  Text11 = platform::makeTextBox(this, QStringLiteral("Text11"), px(r + 44, p2 + 180, 110, 28),
                                 boxFont, true, platform::kLightYellow);
  label(QStringLiteral("Photons / mm<sup>2</sup>"), px(r + 160, p2 + 182, 140, 26), latin);

  // Buttons.
  const int b = 604;
  label(QStringLiteral("(3)"), px(16, b + 10, 30, 21), platform::timesFont(12, true));
  Command1 = platform::makeButton(this, QStringLiteral("Command1"), t.spectrumButton,
                                  px(48, b, 200, 40), text);
  if (!t.spectrumTip.isEmpty()) Command1->setToolTip(t.spectrumTip);
  label(QStringLiteral("(4)"), px(268, b + 10, 30, 21), platform::timesFont(12, true));
  Command3 = platform::makeButton(this, QStringLiteral("Command3"), t.monteCarloButton,
                                  px(300, b, 240, 40), text);
  Command3->setToolTip(t.monteCarloTip);
  Command5 = platform::makeButton(this, QStringLiteral("Command5"), t.geometryButton,
                                  px(16, b + 50, 240, 38), text);
  if (!t.geometryTip.isEmpty()) Command5->setToolTip(t.geometryTip);
  Picture1 = new platform::PictureBox(this, QStringLiteral("Picture1"));
  Picture1->setGeometry(272, b + 53, 32, 32);
  Picture1->setBackColor(palette().color(QPalette::Window));
  Picture1->setStoredPicture(pictures::flower());
  Command2 = platform::makeButton(this, QStringLiteral("Command2"), t.resultsButton,
                                  px(312, b + 50, 440, 38), text);
  Command4 = platform::makeButton(this, QStringLiteral("Command4"), QStringLiteral("Exit"),
                                  px(770, b + 50, 114, 38), latin);
  Command4->setToolTip(QStringLiteral("   bye   "));

  // A click by the user picks the rectification; selection from code does
  // not, so a window created hidden leaves the user's choice alone.
  connect(Option7, &QRadioButton::clicked, this, [this] { app_.state.Rectification = 1; });
  connect(Option8, &QRadioButton::clicked, this, [this] { app_.state.Rectification = 2; });
  connect(Option9, &QRadioButton::clicked, this, [this] { app_.state.Rectification = 3; });
  connect(Command1, &QPushButton::clicked, this, [this] { SpectrumButton(); });
  connect(Command2, &QPushButton::clicked, this, [this] { OpenResultsWindow(); });
  connect(Command3, &QPushButton::clicked, this, [this] { OpenSimulationStart(); });
  connect(Command4, &QPushButton::clicked, this, [this] { ExitButton(); });
  connect(Command5, &QPushButton::clicked, this, [this] { ShowGeometryPicture(app_); });
  connect(Command6, &QPushButton::clicked, this, [this] {
    Form11& phantom = app_.forms.get<Form11>();
    phantom.show();
    phantom.raise();
  });
}

void MainInputWindow::InitMainWindow() {
  LoadTables(app_);
  Text1->setText(QStringLiteral("80"));
  Text5->setText(QStringLiteral("12"));
  Text2->setText(QStringLiteral("2.5"));
  Text3->setText(QStringLiteral("1.5"));
  Text4->setText(QStringLiteral("0"));
  Option7->setChecked(true);
  Text9->clear();
  Text10->clear();
  Text11->clear();
  Text7->setText(QStringLiteral("60"));
  Text13->setText(QStringLiteral("20"));
  Text14->setText(QStringLiteral("20"));
}

int MainInputWindow::selectedRectification() const {
  if (Option8->isChecked()) return 2;
  if (Option9->isChecked()) return 3;
  return 1;
}

void MainInputWindow::showEvent(QShowEvent* event) {
  // The window the user sees decides the rectification.
  app_.state.Rectification = selectedRectification();
  FormBase::showEvent(event);
}

void MainInputWindow::onUnload() {
  app_.forms.get<Form7>().show();
}

void MainInputWindow::SpectrumButton() {
  BinArray& spectrum = app_.state.IncidentSpectrum;
  for (int i = 1; i <= kBins; ++i) spectrum[i] = 0;
  ComputeSpectrum(app_);
}

void MainInputWindow::OpenResultsWindow() {
  ResultsWindow& results = number() == Form2::kNumber
                               ? static_cast<ResultsWindow&>(app_.forms.get<Form1>())
                               : static_cast<ResultsWindow&>(app_.forms.get<Form9>());
  results.OpenResultsWindow(*this);
}

void MainInputWindow::OpenSimulationStart() { gui::OpenSimulationStart(app_, *this); }

void MainInputWindow::ExitButton() {
  app_.forms.get<Form7>().show();
  hide();
}

// ---- module procedures: table loader and spectrum model ------------------


namespace {

constexpr const char* kAlucalc = "alucalc";
constexpr int kAlucalcWaitMs = 10000;  // ms; alucalc itself takes milliseconds

// Reads the four tables; all or nothing. Reports the table that failed.
bool readTables(App& app) {
  const char* current = formats::kTungstenTableName;
  try {
    BinArray tungsten = formats::read_attenuation_table(formats::kTungstenTableName);
    current = formats::kAluminumTableName;
    BinArray aluminum = formats::read_attenuation_table(formats::kAluminumTableName);
    current = formats::kCopperTableName;
    BinArray copper = formats::read_attenuation_table(formats::kCopperTableName);
    current = formats::kLeadTableName;
    BinArray lead = formats::read_lead_table(formats::kLeadTableName);
    SharedState& m = app.state;
    m.MuTungsten = tungsten;
    m.MuAluminum = aluminum;
    m.MuCopper = copper;
    m.MuLead = lead;
    m.TablesRead = true;
    return true;
  } catch (const formats::InputError&) {
    const QString name = QString::fromLatin1(current);
    app.messages.exclamation(
        app.byEdition(QStringLiteral(" データファイル %1 を読み込めません ").arg(name),
                      QStringLiteral(" The data table %1 cannot be read ").arg(name)));
    return false;
  }
}

double leadingValue(const QLineEdit& box) {
  return formats::leading_numeric_value(box.text().toStdString());
}

}  // namespace

void LoadTables(App& app) {
  if (!readTables(app)) app.state.TablesRead = false;

  QComboBox& angles = app.state.Edition == 1 ? *app.forms.get<Form1>().Combo1
                                             : *app.forms.get<Form9>().Combo1;
  const ChoiceList angleChoices = scatteringAngleChoices();
  platform::fillCombo(angles, angleChoices.items, angleChoices.shown);
  const ChoiceList glasses = glassesChoices();
  platform::fillCombo(*app.forms.get<Form5>().Combo2, glasses.items, glasses.shown);
}

bool ComputeSpectrum(App& app) {
  SharedState& m = app.state;
  for (int i = 1; i <= kBins; ++i) m.IncidentSpectrum[i] = 0;

  MainInputWindow& main = m.Edition == 1 ? static_cast<MainInputWindow&>(app.forms.get<Form2>())
                                         : static_cast<MainInputWindow&>(app.forms.get<Form8>());
  SpectrumConditions c;
  const LimitedValue voltage = limitTubeVoltage(leadingValue(*main.Text1));
  if (voltage.newText) main.Text1->setText(QString::fromStdString(*voltage.newText));
  c.tubeVoltage = voltage.value;
  c.targetAngle = leadingValue(*main.Text5);
  const LimitedValue inherent = limitInherentFiltration(0.1 * leadingValue(*main.Text2));
  if (inherent.newText) main.Text2->setText(QString::fromStdString(*inherent.newText));
  c.inherentCm = inherent.value;
  c.alCm = 0.1 * leadingValue(*main.Text3);
  c.cuCm = 0.1 * leadingValue(*main.Text4);
  c.rectification = m.Rectification;

  switch (checkConditions(c)) {
    case SpectrumRefusal::TargetAngle:
      app.messages.exclamation(app.byEdition(
          QStringLiteral(" ターゲット角度は 0 度より大きく 90 度より小さい値にしてください "),
          QStringLiteral(" The target angle must be more than 0 and less than 90 degrees ")));
      return false;
    case SpectrumRefusal::NegativeFilter:
      app.messages.exclamation(
          app.byEdition(QStringLiteral(" 付加フィルタの厚さに負の値は使えません "),
                        QStringLiteral(" A filter thickness cannot be negative ")));
      return false;
    default:
      break;
  }
  // Tables that could not be read when the window was made are tried again.
  if (!m.TablesRead && !readTables(app)) return false;

  const double peak = computeIncidentSpectrum(
      c, AttenuationTables{m.MuTungsten, m.MuAluminum, m.MuCopper}, m.IncidentSpectrum,
      m.PhaseSpectrum);
  if (!(peak > 0) || !std::isfinite(peak)) {
    app.messages.exclamation(app.byEdition(
        QStringLiteral(" この条件ではスペクトルが得られません（フィルタが厚すぎます） "),
        QStringLiteral(" No photons pass these filters: the spectrum cannot be computed ")));
    return false;
  }

  formats::TubeConditions tube;
  tube.tube_voltage = c.tubeVoltage;
  tube.target_angle = c.targetAngle;
  tube.inherent_filtration = 10 * c.inherentCm;
  tube.al_filter = 10 * c.alCm;
  tube.cu_filter = 10 * c.cuCm;
  try {
    formats::write_spectrum_file(formats::kSpectrumFileName, m.IncidentSpectrum, peak, tube);
  } catch (const formats::OutputError&) {
    app.messages.exclamation(
        app.byEdition(QStringLiteral(" B_SPCTL.dat を書き込めません "),
                      QStringLiteral(" B_SPCTL.dat cannot be written ")));
    return false;
  }
  platform::yieldToEvents();

  // An alucalc of an earlier spectrum must not write after this one, and
  // the old beam quality goes first, so the spectrum window can only ever
  // show what this alucalc writes.
  if (app.alucalcPid) platform::ProgramStarter::waitForExit(*app.alucalcPid, kAlucalcWaitMs);
  QFile::remove(QString::fromLatin1(formats::kBeamQualityName));
  app.alucalcPid = app.starter.start(QString::fromLatin1(kAlucalc), platform::WindowStyle::Hidden);
  if (!app.alucalcPid) {
    app.messages.exclamation(app.byEdition(QStringLiteral(" alucalc を起動できません "),
                                           QStringLiteral(" alucalc cannot be started ")));
    return false;
  }
  app.forms.get<Form6>().DrawIncidentSpectrum(peak);
  return true;
}

}  // namespace gui
