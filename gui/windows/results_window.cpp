#include "windows/results_window.h"

#include <QDir>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>

#include <formats/text_error.h>
#include <formats/work_files.h>

#include "app/app.h"
#include "app/busy_guard.h"
#include "app/refusal_log.h"
#include "model/attenuation_tables.h"
#include "model/choice_lists.h"
#include "model/lead_shield.h"
#include "model/messages.h"
#include "model/result_load.h"
#include "model/spectrum_plots.h"
#include "pictures/pictures.h"
#include "platform/controls.h"
#include "platform/desktop.h"
#include "windows/dose_chart_window.h"
#include "windows/eye_lens_window.h"
#include "windows/geometry_window.h"
#include "windows/kerma_map_window.h"
#include "windows/window_catalog.h"

namespace gui {

using platform::Twips;

namespace {

constexpr double kPlotWidth = 869;   // user units of the plot box
constexpr double kPlotHeight = 565;  // user units, y downward
constexpr int kRowTop = 4200;        // twips, row of 45 degrees
constexpr int kRowStep = 480;        // twips between angle rows
constexpr int kUnshieldedLeft = 14280;
constexpr int kShieldedLeft = 16200;
constexpr int kBoxWidth = 1695;  // twips, angle boxes
constexpr int kBoxHeight = 375;
constexpr int kGapPixels = 6;  // between a label and the control it names

}  // namespace

// The English edition writes Times New Roman 14.25 pt throughout, its file
// title 15.75 pt; the Japanese one writes its captions in a Japanese font.
struct ResultsWindow::Fonts {
  explicit Fonts(bool jp)
      : numbers(platform::timesFont(14.25)),
        caption(jp ? platform::japaneseFont(12) : platform::timesFont(14.25)),
        heading(jp ? platform::japaneseFont(13) : platform::timesFont(15.75)),
        rightHeading(jp ? platform::japaneseFont(12) : platform::timesFont(14.25)),
        small(jp ? platform::japaneseFont(11) : platform::timesFont(14.25)) {}
  QFont numbers, caption, heading, rightHeading, small;
};

ResultsWindow::ResultsWindow(App& app, int windowNumber, Edition edition)
    : FormBase(app.windows, windowNumber),
      app_(app),
      edition_(edition),
      t_(editionTexts<ResultsWindowTexts>(edition)) {
  build();
}

// ---- building -----------------------------------------------------------------

namespace {

QLabel* label(QWidget* parent, const QString& s, Twips place, const QFont& f,
              const QColor& c = platform::kBlack,
              Qt::Alignment a = Qt::AlignLeft | Qt::AlignVCenter) {
  return platform::makeLabel(parent, {}, s, place, f, c, a);
}

// A label as wide as its text, its top left at the given point.
QLabel* fitted(QWidget* parent, const QString& s, int left, int top, const QFont& f) {
  const int w = QFontMetrics(f).horizontalAdvance(s) + 4;
  return label(parent, s, {left, top, w * platform::kTwipsPerPixel, kBoxHeight}, f);
}

QLineEdit* box(QWidget* parent, const char* name, Twips place, const QFont& f,
               const QColor& back = platform::kLightYellow) {
  return platform::makeTextBox(parent, QString::fromLatin1(name), place, f, true, back);
}

}  // namespace

void ResultsWindow::build() {
  setWindowTitle(QStringLiteral("Side Scattered X-ray Spectrum"));
  setShownInTaskbar(false);
  setCentredOnFirstShow(true);

  const bool jp = edition_ == Edition::Japanese;
  const Fonts fonts(jp);
  buildFileArea(fonts);
  buildConditionsPanel(fonts);
  buildPlot(fonts);
  buildAnglePanel(fonts);
  buildButtons(fonts);
  // The bottom row lies 240 twips above this height, too close for a title
  // bar: the window then grows to hold it (FormBase keeps every control).
  setOuterSizeTwips(jp ? 18600 : 18675, jp ? 10095 : 10125);

  setResultButtons(false);
  leadThickness_->setText(QStringLiteral("0"));
  leadThickness_->installEventFilter(this);
  connectControls();
}

void ResultsWindow::buildFileArea(const Fonts& f) {
  const bool jp = edition_ == Edition::Japanese;
  QLabel* title =
      label(this, t_.fileTitle, {jp ? 600 : 840, 120, 3300, 420}, f.heading, platform::kBlue);
  resultFiles_ = new QListWidget(this);
  resultFiles_->setObjectName(QStringLiteral("File1"));
  resultFiles_->setFont(f.numbers);
  resultFiles_->setGeometry(platform::twipsRect(120, 600, 3855, 3450));
  platform::labelFor(title, resultFiles_);
}

void ResultsWindow::buildConditionsPanel(const Fonts& f) {
  const bool jp = edition_ == Edition::Japanese;
  platform::makePanel(this, {}, {120, 4200, 3855, jp ? 5055 : 4935}, platform::kLightCyan);
  struct Row {
    int top;
    const char* name;
    QLineEdit** box;
  };
  const Row rows[] = {{4440, "Text9", &conditions_.tubeVoltage},
                      {4920, "Text8", &conditions_.targetAngle},
                      {5400, "Text12", &conditions_.inherentFiltration},
                      {5880, "Text10", &conditions_.alFilter},
                      {6360, "Text11", &conditions_.cuFilter},
                      {6960, "Text2", &conditions_.focusSurfaceDistance}};
  const QString units[] = {QStringLiteral("kV"), t_.degreeUnit,        QStringLiteral("mmAl"),
                           QStringLiteral("mm"), QStringLiteral("mm"), QStringLiteral("cm")};
  for (int r = 0; r < 6; ++r) {
    QLabel* caption =
        label(this, t_.conditionLabels.value(r), {240, rows[r].top, 1740, kBoxHeight}, f.caption);
    *rows[r].box = box(this, rows[r].name, {1980, rows[r].top, 1155, kBoxHeight}, f.numbers);
    platform::labelFor(caption, *rows[r].box);
    label(this, units[r], {3180, rows[r].top, 780, kBoxHeight}, f.numbers);
  }
  label(this, t_.conditionLabels.value(6), {240, 7440, 3600, kBoxHeight}, f.caption);
  conditions_.fieldLongAxis = box(this, "Text3", {360, 7800, 1155, kBoxHeight}, f.numbers);
  label(this, t_.times, {1560, 7800, 300, kBoxHeight}, f.numbers, platform::kBlack,
        Qt::AlignCenter);
  conditions_.fieldShortAxis = box(this, "Text4", {1920, 7800, 1155, kBoxHeight}, f.numbers);
  label(this, QStringLiteral("cm<sup>2</sup>"), {3180, 7800, 700, kBoxHeight}, f.numbers);
  const FieldAxisNames axes = editionTexts<FieldAxisNames>(edition_);
  platform::setSpokenName(conditions_.fieldLongAxis, axes.longAxis);
  platform::setSpokenName(conditions_.fieldShortAxis, axes.shortAxis);
  // The Japanese history label is the longest: its box moves right. The
  // English unit "photons" needs room inside the panel: the box moves left.
  QLabel* history =
      label(this, t_.conditionLabels.value(7), {240, 8520, jp ? 1860 : 1260, kBoxHeight},
            jp ? platform::japaneseFont(10) : f.caption);
  conditions_.historyCount =
      box(this, "Text25", {jp ? 2100 : 1560, 8520, jp ? 1155 : 1410, kBoxHeight}, f.numbers);
  platform::labelFor(history, conditions_.historyCount);
  if (!t_.historyUnit.isEmpty())
    label(this, t_.historyUnit, {3015, 8520, 930, kBoxHeight}, f.small);

  okButton_ = platform::makeButton(this, QStringLiteral("Command11"), QStringLiteral("OK"),
                                   {240, jp ? 9360 : 9240, 1575, jp ? 495 : 615}, f.numbers);
  resetButton_ = platform::makeButton(this, QStringLiteral("Command4"), QStringLiteral("Reset"),
                                      {2280, jp ? 9360 : 9240, 1575, jp ? 495 : 615}, f.numbers);
}

void ResultsWindow::buildPlot(const Fonts& f) {
  const bool jp = edition_ == Edition::Japanese;
  auto by = [jp](int japanese, int english) { return jp ? japanese : english; };
  plot_ = new platform::PictureBox(this, QStringLiteral("Picture1"));
  plot_->setGeometry(platform::twipsRect(4200, 240, 8655, 7575));
  plot_->setBorder(true);
  plot_->setBackColor(platform::kWhite);
  plot_->setFont(f.numbers);
  plot_->setScale(0, 0, kPlotWidth, kPlotHeight);

  commonScale_ =
      platform::makeCheck(this, QStringLiteral("Check1"), t_.checkCaption,
                          {by(7800, 7560), by(8160, 8040), by(2895, 3255), 255}, f.small);
  // A caption too long for its button goes onto two lines.
  primaryButton_ =
      platform::makeWrappingButton(this, QStringLiteral("Command5"), t_.primaryButton,
                                   {4320, by(8520, 8400), by(2895, 3015), by(615, 735)}, f.caption);
  scatterButton_ =
      platform::makeWrappingButton(this, QStringLiteral("Command6"), t_.scatterButton,
                                   {7680, by(8520, 8400), by(2895, 3015), by(615, 735)}, f.caption);
  const int comboLeft = by(9360, 9600);
  scatterAngle_ =
      platform::makeCombo(this, QStringLiteral("Combo1"), {comboLeft, 9240, 1095, 405}, f.numbers);
  // The label ends a little before the list even where its text is wider
  // than the room it was given.
  QLabel* angleCaption = fitted(this, t_.angleLabel, by(7800, 7560), 9360, f.caption);
  const int angleCaptionRight = platform::twipsToPixels(comboLeft) - kGapPixels;
  if (angleCaption->geometry().right() >= angleCaptionRight)
    angleCaption->move(angleCaptionRight - angleCaption->width(), angleCaption->y());
  platform::labelFor(angleCaption, scatterAngle_);
  // The list is the same whenever the window is made (a main window's load
  // fills it again).
  resetAngleList();

  colourFrame_ = platform::makeFrame(this, QStringLiteral("Frame1"), t_.frameCaption,
                                     {11160, 8040, 1575, 1815}, f.caption);
  const char* optionTexts[] = {"Red", "Blue", "Green", "Black"};
  const int optionWidths[] = {735, 975, 1095, 1095};
  const QColor optionColors[] = {platform::kRed, platform::kBlue, platform::kGreen,
                                 platform::kBlack};
  for (int n = 1; n <= 4; ++n) {
    QRadioButton* o = platform::makeOption(
        colourFrame_, QStringLiteral("Option%1").arg(n), QString::fromLatin1(optionTexts[n - 1]),
        {240, 360 + 360 * (n - 1), optionWidths[n - 1], 285}, f.numbers);
    QPalette pal = o->palette();
    pal.setColor(QPalette::WindowText, optionColors[n - 1]);
    pal.setColor(QPalette::ButtonText, optionColors[n - 1]);
    o->setPalette(pal);
    colourOptions_[n - 1] = o;
  }
}

void ResultsWindow::buildAnglePanel(const Fonts& f) {
  const bool jp = edition_ == Edition::Japanese;
  for (int k = 0; k < t_.rightHeading.size(); ++k)
    label(this, t_.rightHeading[k], {12960, 240 + 360 * k, 5175, 360}, f.rightHeading);
  geometryButton_ = platform::makeButton(this, QStringLiteral("Command10"), t_.geometryButton,
                                         {13560, 1080, 4095, 615}, f.caption);

  platform::makePanel(this, {}, {13080, 1920, 5055, 5775}, platform::kLightCyan);
  // "1 Gy" stays on one line wherever the note breaks.
  QString noteShown = t_.note;
  noteShown.replace(QStringLiteral("1 Gy"), QStringLiteral("1\u00A0Gy"));
  QLabel* note = label(this, noteShown, {13200, 1990, 4815, 1200}, f.small, platform::kBlue,
                       Qt::AlignLeft | Qt::AlignTop);
  note->setWordWrap(true);
  QLabel* leadCaption = fitted(this, t_.leadLabel, jp ? 15600 : 15240, 3240, f.caption);
  leadThickness_ = box(this, "Text5", {16440, 3240, 855, kBoxHeight}, f.numbers, platform::kWhite);
  platform::labelFor(leadCaption, leadThickness_);
  fitted(this, QStringLiteral("mm"), 17415, 3240, f.numbers);
  shieldButton_ = platform::makeButton(this, QStringLiteral("Command8"), {},
                                       {16680, 3645, 615, 495}, f.numbers);
  shieldButton_->setIcon(pictures::downArrow());
  shieldButton_->setIconSize(QSize(32, 32));
  platform::setSpokenName(shieldButton_, t_.shieldButtonName);
  // Centred over the angle labels, from the panel's left edge to as far
  // right of them.
  for (int k = 0; k < t_.angleHeading.size(); ++k)
    label(this, t_.angleHeading[k], {13095, 3480 + 330 * k, 1230, 330}, f.small, platform::kBlack,
          Qt::AlignCenter);
  label(this, t_.unshieldedHeading, {kUnshieldedLeft, 3780, kBoxWidth, 375}, f.small,
        platform::kBlack, Qt::AlignCenter);

  const char* unshieldedNames[] = {"Text6",  "Text7",  "Text13", "Text14",
                                   "Text15", "Text16", "Text17"};
  const char* shieldedNames[] = {"Text18", "Text19", "Text20", "Text21",
                                 "Text22", "Text23", "Text24"};
  for (int j = kFirstShownAngle; j <= kLastShownAngle; ++j) {
    const int top = kRowTop + kRowStep * (j - kFirstShownAngle);
    label(this, t_.angleLabels.value(j - kFirstShownAngle), {13140, top, 1140, kBoxHeight},
          f.caption, platform::kBlack, Qt::AlignCenter);
    unshielded_[j] = box(this, unshieldedNames[j - kFirstShownAngle],
                         {kUnshieldedLeft, top, kBoxWidth, kBoxHeight}, f.numbers);
    shielded_[j] = box(this, shieldedNames[j - kFirstShownAngle],
                       {kShieldedLeft, top, kBoxWidth, kBoxHeight}, f.numbers);
    const QString angle = t_.angleLabels.value(j - kFirstShownAngle) + QStringLiteral(", ");
    platform::setSpokenName(unshielded_[j], angle + t_.unshieldedHeading);
    platform::setSpokenName(shielded_[j], angle + t_.leadLabel);
  }
}

void ResultsWindow::buildButtons(const Fonts& f) {
  eyeLensButton_ = platform::makeButton(this, QStringLiteral("Command2"), t_.eyeLensButton,
                                        {13080, 7920, 5055, 615}, f.caption);
  // The red outline around the map button lies under it.
  QFrame* outline = new QFrame(this);
  outline->setObjectName(QStringLiteral("Shape1"));
  outline->setGeometry(platform::twipsRect(13320 - 75, 9000 - 75, 3495 + 150, 855 + 150));
  outline->setStyleSheet(QStringLiteral("QFrame#Shape1 { border: 5px solid rgb(255, 0, 0); }"));
  mapButton_ = platform::makeButton(this, QStringLiteral("Command1"), t_.mapButton,
                                    {13320, 9000, 3495, 855}, f.caption);
  exitButton_ = platform::makeButton(this, QStringLiteral("Command3"), QStringLiteral("Exit"),
                                     {17040, 9240, 1095, 615}, f.numbers);
  if (!t_.exitTip.isEmpty()) exitButton_->setToolTip(t_.exitTip);
  puppy_ = new platform::PictureBox(this, QStringLiteral("Picture2"));
  puppy_->setGeometry(platform::twipsRect(17347, 8700, 480, 480));
  puppy_->setBackColor(palette().color(QPalette::Window));
  puppy_->setStoredPicture(pictures::puppy());
}

void ResultsWindow::connectControls() {
  connect(resultFiles_, &QListWidget::itemClicked, this, [this] { PreviewResult(); });
  // Arrow keys move the selection without a click.
  connect(resultFiles_, &QListWidget::currentRowChanged, this, [this](int row) {
    if (row >= 0 && QGuiApplication::mouseButtons() == Qt::NoButton) PreviewResult();
  });
  for (int n = 1; n <= 4; ++n)
    connect(colourOptions_[n - 1], &QRadioButton::clicked, this,
            [this, n] { SelectColorOption(n); });
  connect(okButton_, &QPushButton::clicked, this, [this] { LoadResult(); });
  connect(resetButton_, &QPushButton::clicked, this, [this] { ResetButton(); });
  connect(exitButton_, &QPushButton::clicked, this, [this] { ExitButton(); });
  connect(primaryButton_, &QPushButton::clicked, this, [this] { DrawPrimarySpectrum(); });
  connect(scatterButton_, &QPushButton::clicked, this, [this] { DrawScatterSpectrum(); });
  connect(shieldButton_, &QPushButton::clicked, this, [this] { ComputeShieldedKerma(); });
  connect(geometryButton_, &QPushButton::clicked, this, [this] { ShowGeometryPicture(app_); });
  // Dropped when the user leaves this window before the map is ready.
  connect(mapButton_, &QPushButton::clicked, this,
          [this] { getWindow<KermaMapWindow>(app_).ShowKermaMap(this); });
  // The name of the result loaded, which the eye-lens window computes with
  // (the list may have moved on to a file only previewed).
  connect(eyeLensButton_, &QPushButton::clicked, this,
          [this] { getWindow<EyeLensWindow>(app_).LoadDoseTables(app_.result.fileName()); });
}

void ResultsWindow::resetAngleList() {
  const ChoiceList angles = scatteringAngleChoices();
  platform::fillCombo(*scatterAngle_, angles.items, angles.shown);
}

// ---- opening, reset, exit ---------------------------------------------------

void ResultsWindow::emptyBoxes() {
  leadThickness_->setText(QStringLiteral("0"));
  conditions_.clear();
  for (int j = kFirstShownAngle; j <= kLastShownAngle; ++j) {
    unshielded_[j]->clear();
    shielded_[j]->clear();
  }
}

void ResultsWindow::setResultButtons(bool enabled) {
  for (QPushButton* b : {mapButton_, eyeLensButton_, primaryButton_, scatterButton_, shieldButton_})
    b->setEnabled(enabled);
}

void ResultsWindow::OpenResultsWindow(QWidget& mainWindow) {
  emptyBoxes();
  plot_->cls();
  commonScale_->setChecked(false);
  SelectColorOption(1);
  setResultButtons(false);
  RefreshFileList();
  show();
  raise();
  activateWindow();
  mainWindow.hide();
}

void ResultsWindow::RefreshFileList() {
  const QSignalBlocker block(resultFiles_);
  resultFiles_->clear();
  // Hidden files too: an empty result name gives ".data".
  resultFiles_->addItems(QDir::current().entryList(
      {QStringLiteral("*.data")}, QDir::Files | QDir::Hidden, QDir::Name | QDir::IgnoreCase));
  resultFiles_->setCurrentRow(-1);
}

QString ResultsWindow::selectedFileName() const {
  const QListWidgetItem* item = resultFiles_->currentItem();
  return item && item->isSelected() ? item->text() : QString();
}

void ResultsWindow::ResetButton() {
  plot_->cls();
  emptyBoxes();
  commonScale_->setChecked(false);
  // The eye-lens button stays: the eye-lens window may still use the loaded result.
  for (QPushButton* b : {mapButton_, primaryButton_, scatterButton_, shieldButton_})
    b->setEnabled(false);
}

void ResultsWindow::ExitButton() {
  app_.showStartWindow();
  hide();
  if (auto* w = existingWindow<KermaMapWindow>(app_)) w->hide();
  if (auto* w = existingWindow<EyeLensWindow>(app_)) w->hide();
  if (auto* w = existingWindow<DoseChartWindow>(app_)) w->hide();
}

void ResultsWindow::onUnload() { app_.showStartWindow(); }

// ---- preview and load ------------------------------------------------------

namespace {

// A file read whole whose numbers are no result.
class NoResult : public formats::InputError {
 public:
  using InputError::InputError;
};

// The result in file `name` as a load takes it, read whole. Throws
// formats::InputError, NoResult when its numbers are no result.
LoadedResult readResultFile(const QString& name) {
  const std::string path = QFile::encodeName(name).toStdString();
  std::string whyNot;
  std::optional<LoadedResult> result =
      prepareLoadedResult(formats::read_scatter_result(path), &whyNot);
  if (!result) throw NoResult(path, 0, whyNot);
  return std::move(*result);
}

}  // namespace

void ResultsWindow::PreviewResult() {
  const QString name = selectedFileName();
  if (name.isEmpty()) return;
  // Read as the load reads it, so that it shows the conditions of what OK
  // would load, and only of that.
  std::optional<LoadedResult> result;
  QString problem = t_.notResultContents;
  try {
    result = readResultFile(name);
  } catch (const NoResult& error) {
    logRefusal(error);  // its numbers were read: they are no result's
  } catch (const formats::RefusedInput& error) {
    logRefusal(error);
    problem = t_.notAResult;
  } catch (const formats::CutShortInput& error) {
    logRefusal(error);
    // The start of a result: perhaps it is still being written.
    problem = t_.previewFailed;
  } catch (const formats::InputError& error) {
    logRefusal(error);
    // Line 0: it could not be opened or read at all.
    if (error.line() == 0) problem = t_.loadFailed;
  }
  if (!result) {
    conditions_.clear();
    app_.messages.exclamation(problem);
    return;
  }
  conditions_.show(result->conditions);
}

void ResultsWindow::LoadResult() {
  // One load at a time for both editions: they share the result variables,
  // and a load yields once.
  App& app = app_;
  const BusyGuard busy(app.state.ResultLoadBusy);
  if (!busy.acquired()) return;
  const QString name = selectedFileName();
  if (name.isEmpty()) {
    app.messages.exclamation(t_.noFile);
    return;
  }
  const QString failed = t_.loadFailed;

  // Everything is read and worked out before anything the user sees or
  // uses changes, so a load either completes or leaves all as it was.
  std::optional<LoadedResult> loaded;
  try {
    loaded = readResultFile(name);
  } catch (const formats::InputError& error) {
    logRefusal(error);
  }
  if (!loaded) {
    app.messages.exclamation(failed);
    return;
  }
  QPointer<ResultsWindow> self(this);
  platform::yieldToEvents();
  // Closed meanwhile: the user has left this load.
  if (!self) return;

  // From here to the end nothing yields. The earlier "B2F.dat" and
  // "F2B.dat" come back unless gridfine starts.
  KermaGridHandover handover;
  if (const std::optional<formats::OutputError> refusal = handover.prepare(loaded->gridLines)) {
    // The result was read whole: what failed is the work file (a full
    // disk, a folder of its name).
    logRefusal(*refusal);
    app.messages.exclamation(fileCannotBeWritten(edition_, formats::kKermaGridName));
    return;
  }
  // The gridfine of an earlier load that still runs is ended first: it
  // would write its "F2B.dat" over this load's.
  if (!app.programs.start(Helper::Gridfine)) {
    app.messages.exclamation(failed);
    return;
  }
  handover.keep();

  // One step, which the map and eye-lens windows follow.
  app.result.replace(std::move(*loaded), name);
  // The map window's panel holds the load's conditions from now on, made
  // hidden for it when it does not exist.
  getWindow<KermaMapWindow>(app);
  showLoadedResult();
}

void ResultsWindow::showLoadedResult() {
  const LoadedResult& r = app_.result.values();
  // From the bytes the load read, whatever the preview showed before.
  conditions_.show(r.conditions);
  for (int j = kFirstShownAngle; j <= kLastShownAngle; ++j) {
    unshielded_[j]->setText(kermaText(r.angleKerma[j]));
    // The shield was computed for the earlier result.
    shielded_[j]->clear();
  }
  drawEmptyFrame();
  setResultButtons(true);
}

void ResultsWindow::drawEmptyFrame() {
  using namespace plots;
  platform::PictureBox& p = *plot_;
  p.cls();
  p.setDrawWidth(2);
  p.box(kFrameLeft, kFrameTop, kFrameRight, kFrameBottom, platform::kBlack);
  p.setDrawWidth(1);
  for (int x = 150; x <= 800; x += 50) p.line(x, kFrameTop, x, kFrameBottom, platform::kGrey);
  for (int y = 60; y <= 460; y += 50) p.line(kFrameLeft, y, kFrameRight, y, platform::kGrey);
  struct AxisText {
    double x, y;
    const char* text;
  };
  const AxisText texts[] = {{55, 2, "1.0"},      {55, 250, "0.5"},
                            {75, 500, "0"},      {95, 515, "0"},
                            {340, 515, "50"},    {582, 515, "100      keV"},
                            {825, 515, "150"},   {400, 530, "Photon energy"},
                            {2, 60, "Relative"}, {5, 90, "Photon"},
                            {5, 120, "Fluence"}};
  for (const AxisText& a : texts) p.text(a.x, a.y, QString::fromLatin1(a.text));
  p.setDrawWidth(2);  // for the curves
}

// ---- spectrum plots and lead shield ----------------------------------------

void ResultsWindow::DrawPrimarySpectrum() {
  using namespace plots;
  platform::PictureBox& p = *plot_;
  const LoadedResult& r = app_.result.values();
  p.setDrawWidth(2);
  p.point(kFrameLeft, kFrameBottom, platform::kBlack);
  for (int i = 1; i <= kBins; ++i)
    p.lineTo(binX(i), valueY(r.incidentSpectrum[i]), platform::kBlack);
  p.box(kFrameLeft, kFrameTop, kFrameRight, kFrameBottom, platform::kBlack);
  p.line(kLegendLineLeft, kLegendLineTop, kLegendLineRight, kLegendLineTop, platform::kBlack);
  p.text(kLegendTextLeft, kLegendTextTop, QStringLiteral("Primary"));
}

void ResultsWindow::DrawScatterSpectrum() {
  using namespace plots;
  const QString angleText = scatterAngle_->currentText();
  const std::optional<ScatterAngle> angle = scatterAngle(angleText);
  if (!angle) {
    app_.messages.exclamation(t_.badAngle);
    return;
  }
  const LoadedResult& r = app_.result.values();
  const int k = angle->index;
  // When no shown angle has photons there is no common scale: every curve is 0.
  const double f = !commonScale_->isChecked() ? 1.0
                   : r.scatterMaxAll > 0      ? r.scatterMax[k] / r.scatterMaxAll
                                              : 0.0;
  const QColor c = platform::paletteColor(curveColor_);
  platform::PictureBox& p = *plot_;
  p.setDrawWidth(2);
  p.point(kFrameLeft, kFrameBottom, c);
  for (int i = 1; i <= kBins; ++i) p.lineTo(binX(i), valueY(f * r.scatterSpectra[k][i]), c);
  p.box(kFrameLeft, kFrameTop, kFrameRight, kFrameBottom, platform::kBlack);
  const double row = kLegendRowStep * angle->k;
  p.line(kLegendLineLeft, kLegendLineTop + row, kLegendLineRight, kLegendLineTop + row, c);
  p.text(kLegendTextLeft, kLegendTextTop + row,
         QStringLiteral("Scatter (") + angleText + QLatin1Char(')'));
}

void ResultsWindow::ComputeShieldedKerma() {
  using namespace plots;
  const Thickness t = readThickness(leadThickness_->text());
  if (t.problem != ThicknessProblem::None) {
    app_.messages.exclamation(thicknessRefusalText(t_, t.problem));
    return;
  }
  SharedState& state = app_.state;
  // Lead is read where it is used; a table missing at start is tried again.
  if (!state.LeadTableRead) {
    if (const std::optional<formats::InputError> refusal = readLeadTable(state)) {
      refuseTable(app_.messages, edition_, *refusal);
      return;
    }
  }
  const LoadedResult& r = app_.result.values();
  for (int j = kFirstShownAngle; j <= kLastShownAngle; ++j) {
    const double s = leadTransmission(r.scatterSpectraRaw[j], state.MuLead, t.cm);
    shielded_[j]->setText(kermaText(r.angleKerma[j] * s));
  }
}

void ResultsWindow::SelectColorOption(int n) {
  constexpr int kCodes[] = {12, 9, 10, 0};  // red, blue, green, black
  colourOptions_[n - 1]->setChecked(true);
  curveColor_ = kCodes[n - 1];
}

bool ResultsWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == leadThickness_ && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Enter only moves the focus; the computation waits for the button.
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
      shieldButton_->setFocus(Qt::OtherFocusReason);
  }
  return FormBase::eventFilter(watched, event);
}

}  // namespace gui
