#include "windows/results_window.h"

#include <QDir>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QScopeGuard>
#include <formats/text_error.h>
#include <formats/work_files.h>

#include "app/app.h"
#include "windows/dose_chart_window.h"
#include "windows/kerma_map_window.h"
#include "windows/geometry_window.h"
#include "windows/eye_lens_window.h"
#include "windows/start_window.h"
#include "model/choice_lists.h"
#include "pictures/pictures.h"
#include "platform/controls.h"
#include "platform/desktop.h"
#include "model/result_load.h"
#include "model/spectrum_plots.h"

namespace gui {

using platform::Twips;

namespace {

constexpr const char* kGridfine = "gridfine";
constexpr double kPlotWidth = 869;   // user units of Picture1
constexpr double kPlotHeight = 565;  // user units, y downward
constexpr int kRowTop = 4200;        // twips, row of 45 degrees
constexpr int kRowStep = 480;        // twips between angle rows
constexpr int kUnshieldedLeft = 14280;
constexpr int kShieldedLeft = 16200;
constexpr int kBoxWidth = 1695;      // twips, angle boxes
constexpr int kBoxHeight = 375;

const QColor kBlack(0, 0, 0);
const QColor kGrey(128, 128, 128);
const QColor kBlue(0, 0, 255);
const QColor kRed(255, 0, 0);
const QColor kGreen(0, 255, 0);

// The picture of Command8: a black arrowhead pointing down with a grey shadow.
QIcon downArrowIcon() {
  QPixmap pix(32, 32);
  pix.fill(Qt::transparent);
  QPainter p(&pix);
  p.setRenderHint(QPainter::Antialiasing);
  const QPolygonF head({QPointF(6, 8), QPointF(26, 8), QPointF(16, 26)});
  p.setPen(Qt::NoPen);
  p.setBrush(kGrey);
  p.drawPolygon(head.translated(2, 2));
  p.setBrush(kBlack);
  p.drawPolygon(head);
  return QIcon(pix);
}

// Shows the conditions items in the nine boxes: Text9, Text8, Text12,
// Text10, Text11 take items 5..9, Text2, Text3, Text4 items 2..4, Text25
// item 10.
void showConditionItems(const std::array<QLineEdit*, 9>& boxes, const std::array<double, 11>& c) {
  const int items[] = {5, 6, 7, 8, 9, 2, 3, 4};
  for (int n = 0; n < 8; ++n) boxes[n]->setText(plainNumberText(c[items[n]]));
  boxes[8]->setText(historyText(c[10]));
}

}  // namespace

ResultsWindow::ResultsWindow(App& app, int number, const ResultsWindowTexts& texts)
    : FormBase(app.forms, number), app_(app), t_(texts) {
  build();
}

void ResultsWindow::build() {
  const ResultsWindowTexts& t = t_;
  const bool jp = t.japanese;
  auto by = [jp](int japanese, int english) { return jp ? japanese : english; };

  setWindowTitle(QStringLiteral("Side Scattered X-ray Spectrum"));
  // The outer size less the border; the title bar lies outside the client
  // area here, so the bottom row of buttons keeps its margin.
  setClientSizeTwips(by(18600, 18675) - 90, by(10095, 10125) - 120);
  setCentredOnFirstShow(true);

  const QFont numbers = platform::timesFont(14.25);
  const QFont caption = jp ? platform::japaneseFont(12) : platform::timesFont(14.25);
  const QFont heading = jp ? platform::japaneseFont(13) : platform::timesFont(15.75);
  const QFont rightHeading = jp ? platform::japaneseFont(12) : platform::timesFont(14.25);
  // The English draw captions are too long for their buttons at 14.25 pt.
  const QFont drawButtons = jp ? caption : platform::timesFont(12);
  const QFont small = jp ? platform::japaneseFont(11) : platform::timesFont(12);
  auto label = [this](const QString& s, Twips place, const QFont& f,
                      const QColor& c = QColor(0, 0, 0),
                      Qt::Alignment a = Qt::AlignLeft | Qt::AlignVCenter) {
    return platform::makeLabel(this, {}, s, place, f, c, a);
  };
  auto box = [this, &numbers](const char* name, Twips place,
                              const QColor& back = platform::kLightYellow) {
    return platform::makeTextBox(this, QString::fromLatin1(name), place, numbers, true, back);
  };
  // A label as wide as its text, its top left at the given point.
  auto fitted = [&](const QString& s, int left, int top, const QFont& f) {
    const int w = QFontMetrics(f).horizontalAdvance(s) + 4;
    return label(s, {left, top, w * platform::kTwipsPerPixel, kBoxHeight}, f);
  };

  // ---- file area
  label(t.fileTitle, {by(600, 840), 120, 3300, 420}, heading, kBlue);
  File1 = new QListWidget(this);
  File1->setObjectName(QStringLiteral("File1"));
  File1->setFont(numbers);
  File1->setGeometry(platform::twipsRect(120, 600, 3855, 3450));
  connect(File1, &QListWidget::itemClicked, this, [this] { PreviewResult(); });
  // Arrow keys move the selection without a click.
  connect(File1, &QListWidget::currentRowChanged, this, [this](int row) {
    if (row >= 0 && QGuiApplication::mouseButtons() == Qt::NoButton) PreviewResult();
  });

  // ---- conditions panel
  platform::makePanel(this, {}, {120, 4200, 3855, by(5055, 4935)}, platform::kLightCyan);
  const int rowTops[] = {4440, 4920, 5400, 5880, 6360, 6960};
  const char* rowBoxes[] = {"Text9", "Text8", "Text12", "Text10", "Text11", "Text2"};
  QLineEdit** rowMembers[] = {&Text9, &Text8, &Text12, &Text10, &Text11, &Text2};
  const QString units[] = {QStringLiteral("kV"), t.degreeUnit, QStringLiteral("mmAl"),
                           QStringLiteral("mm"), QStringLiteral("mm"), QStringLiteral("cm")};
  for (int r = 0; r < 6; ++r) {
    label(t.conditionLabels.value(r), {240, rowTops[r], 1740, kBoxHeight}, caption);
    *rowMembers[r] = box(rowBoxes[r], {1980, rowTops[r], 1155, kBoxHeight});
    label(units[r], {3180, rowTops[r], 780, kBoxHeight}, numbers);
  }
  label(t.conditionLabels.value(6), {240, 7440, 3600, kBoxHeight}, caption);
  Text3 = box("Text3", {360, 7800, 1155, kBoxHeight});
  label(t.times, {1560, 7800, 300, kBoxHeight}, numbers, kBlack, Qt::AlignCenter);
  Text4 = box("Text4", {1920, 7800, 1155, kBoxHeight});
  label(QStringLiteral("cm<sup>2</sup>"), {3180, 7800, 700, kBoxHeight}, numbers);
  // The Japanese history label is the longest: its box moves right.
  label(t.conditionLabels.value(7), {240, 8520, by(1860, 1740), kBoxHeight},
        jp ? platform::japaneseFont(10) : caption);
  Text25 = box("Text25", {by(2100, 1980), 8520, 1155, kBoxHeight});
  if (!t.historyUnit.isEmpty()) label(t.historyUnit, {3150, 8520, 800, kBoxHeight}, small);

  Command11 = platform::makeButton(this, QStringLiteral("Command11"), QStringLiteral("OK"),
                                   {240, by(9360, 9240), 1575, by(495, 615)}, numbers);
  Command4 = platform::makeButton(this, QStringLiteral("Command4"), QStringLiteral("Reset"),
                                  {2280, by(9360, 9240), 1575, by(495, 615)}, numbers);

  // ---- plot box and its controls
  Picture1 = new platform::PictureBox(this, QStringLiteral("Picture1"));
  Picture1->setGeometry(platform::twipsRect(4200, 240, 8655, 7575));
  Picture1->setBorder(true);
  Picture1->setBackColor(QColor(255, 255, 255));
  Picture1->setFont(numbers);
  Picture1->setScale(0, 0, kPlotWidth, kPlotHeight);

  Check1 = platform::makeCheck(this, QStringLiteral("Check1"), t.checkCaption,
                               {by(7800, 7560), by(8160, 8040), by(2895, 3255), 255}, small);
  Command5 = platform::makeButton(this, QStringLiteral("Command5"), t.primaryButton,
                                  {4320, by(8520, 8400), by(2895, 3015), by(615, 735)}, drawButtons);
  Command6 = platform::makeButton(this, QStringLiteral("Command6"), t.scatterButton,
                                  {7680, by(8520, 8400), by(2895, 3015), by(615, 735)}, drawButtons);
  fitted(t.angleLabel, by(7800, 7560), 9360, caption);
  Combo1 = platform::makeCombo(this, QStringLiteral("Combo1"), {by(9360, 9600), 9240, 1095, 405},
                               numbers);
  // The list is the same whenever the window is made (a main window's load
  // fills it again).
  const ChoiceList angles = scatteringAngleChoices();
  platform::fillCombo(*Combo1, angles.items, angles.shown);

  Frame1 = platform::makeFrame(this, QStringLiteral("Frame1"), t.frameCaption,
                               {11160, 8040, 1575, 1815}, caption);
  const char* optionTexts[] = {"Red", "Blue", "Green", "Black"};
  const int optionWidths[] = {735, 975, 1095, 1095};
  const QColor optionColors[] = {kRed, kBlue, kGreen, kBlack};
  QRadioButton** options[] = {&Option1, &Option2, &Option3, &Option4};
  for (int n = 1; n <= 4; ++n) {
    QRadioButton* o = platform::makeOption(Frame1, QStringLiteral("Option%1").arg(n),
                                           QString::fromLatin1(optionTexts[n - 1]),
                                           {240, 360 + 360 * (n - 1), optionWidths[n - 1], 285},
                                           numbers);
    QPalette pal = o->palette();
    pal.setColor(QPalette::WindowText, optionColors[n - 1]);
    pal.setColor(QPalette::ButtonText, optionColors[n - 1]);
    o->setPalette(pal);
    *options[n - 1] = o;
    connect(o, &QRadioButton::clicked, this, [this, n] { SelectColorOption(n); });
  }

  // ---- right column
  for (int k = 0; k < t.rightHeading.size(); ++k)
    label(t.rightHeading[k], {12960, 240 + 360 * k, 5540, 360}, rightHeading);
  Command10 = platform::makeButton(this, QStringLiteral("Command10"), t.geometryButton,
                                   {13560, 1080, 4095, 615}, caption);

  platform::makePanel(this, {}, {13080, 1920, 5055, 5775}, platform::kLightCyan);
  QLabel* note = label(t.note, {13200, 1990, 4815, 1200}, small, kBlue,
                       Qt::AlignLeft | Qt::AlignTop);
  note->setWordWrap(true);
  fitted(t.leadLabel, by(15600, 15240), 3240, caption);
  Text5 = box("Text5", {16440, 3240, 855, kBoxHeight}, QColor(255, 255, 255));
  fitted(QStringLiteral("mm"), 17415, 3240, numbers);
  Command8 = platform::makeButton(this, QStringLiteral("Command8"), {}, {16680, 3645, 615, 495},
                                  numbers);
  Command8->setIcon(downArrowIcon());
  Command8->setIconSize(QSize(32, 32));
  for (int k = 0; k < t.angleHeading.size(); ++k)
    label(t.angleHeading[k], {13140, 3480 + 330 * k, 1140, 330}, small, kBlack, Qt::AlignCenter);
  label(t.unshieldedHeading, {kUnshieldedLeft, 3780, kBoxWidth, 375}, small, kBlack,
        Qt::AlignCenter);

  const char* unshieldedNames[] = {"Text6", "Text7", "Text13", "Text14", "Text15", "Text16", "Text17"};
  QLineEdit** unshieldedMembers[] = {&Text6, &Text7, &Text13, &Text14, &Text15, &Text16, &Text17};
  const char* shieldedNames[] = {"Text18", "Text19", "Text20", "Text21", "Text22", "Text23", "Text24"};
  QLineEdit** shieldedMembers[] = {&Text18, &Text19, &Text20, &Text21, &Text22, &Text23, &Text24};
  for (int j = 2; j <= 8; ++j) {
    const int top = kRowTop + kRowStep * (j - 2);
    label(t.angleLabels.value(j - 2), {13140, top, 1140, kBoxHeight}, caption, kBlack,
          Qt::AlignCenter);
    unshielded_[j] = *unshieldedMembers[j - 2] =
        box(unshieldedNames[j - 2], {kUnshieldedLeft, top, kBoxWidth, kBoxHeight});
    shielded_[j] = *shieldedMembers[j - 2] =
        box(shieldedNames[j - 2], {kShieldedLeft, top, kBoxWidth, kBoxHeight});
  }

  Command2 = platform::makeButton(this, QStringLiteral("Command2"), t.eyeLensButton,
                                  {13080, 7920, 5055, 615}, caption);
  // The red outline around the map button lies under it.
  QFrame* outline = new QFrame(this);
  outline->setObjectName(QStringLiteral("Shape1"));
  outline->setGeometry(platform::twipsRect(13320 - 75, 9000 - 75, 3495 + 150, 855 + 150));
  outline->setStyleSheet(QStringLiteral("QFrame#Shape1 { border: 5px solid rgb(255, 0, 0); }"));
  Command1 = platform::makeButton(this, QStringLiteral("Command1"), t.mapButton,
                                  {13320, 9000, 3495, 855}, caption);
  Command3 = platform::makeButton(this, QStringLiteral("Command3"), QStringLiteral("Exit"),
                                  {17040, 9240, 1095, 615}, numbers);
  if (!t.exitTip.isEmpty()) Command3->setToolTip(t.exitTip);
  Picture2 = new platform::PictureBox(this, QStringLiteral("Picture2"));
  Picture2->setGeometry(platform::twipsRect(17347, 8700, 480, 480));
  Picture2->setBackColor(palette().color(QPalette::Window));
  Picture2->setStoredPicture(pictures::puppy());

  setResultButtons(false);
  Text5->setText(QStringLiteral("0"));
  Text5->installEventFilter(this);

  connect(Command11, &QPushButton::clicked, this, [this] { LoadResult(); });
  connect(Command4, &QPushButton::clicked, this, [this] { ResetButton(); });
  connect(Command3, &QPushButton::clicked, this, [this] { ExitButton(); });
  connect(Command5, &QPushButton::clicked, this, [this] { DrawPrimarySpectrum(); });
  connect(Command6, &QPushButton::clicked, this, [this] { DrawScatterSpectrum(); });
  connect(Command8, &QPushButton::clicked, this, [this] { ComputeShieldedKerma(); });
  connect(Command10, &QPushButton::clicked, this, [this] { ShowGeometryPicture(app_); });
  connect(Command1, &QPushButton::clicked, this, [this] { app_.forms.get<Form3>().ShowKermaMap(); });
  connect(Command2, &QPushButton::clicked, this,
          [this] { app_.forms.get<Form5>().LoadDoseTables(selectedFileName()); });
}

// ---- opening, reset, exit ---------------------------------------------------

void ResultsWindow::emptyBoxes() {
  Text5->setText(QStringLiteral("0"));
  for (QLineEdit* b : {Text2, Text3, Text4, Text6, Text7, Text8, Text9, Text10, Text11, Text12,
                       Text13, Text14, Text15, Text16, Text17, Text18, Text19, Text20, Text21,
                       Text22, Text23, Text24, Text25})
    b->clear();
}

void ResultsWindow::setResultButtons(bool enabled) {
  for (QPushButton* b : {Command1, Command2, Command5, Command6, Command8}) b->setEnabled(enabled);
}

void ResultsWindow::OpenResultsWindow(QWidget& mainWindow) {
  emptyBoxes();
  Picture1->cls();
  Check1->setChecked(false);
  SelectColorOption(1);
  setResultButtons(false);
  RefreshFileList();
  show();
  raise();
  activateWindow();
  mainWindow.hide();
}

void ResultsWindow::RefreshFileList() {
  const QSignalBlocker block(File1);
  File1->clear();
  // Hidden files too: an empty result name gives ".data".
  File1->addItems(QDir::current().entryList({QStringLiteral("*.data")},
                                            QDir::Files | QDir::Hidden,
                                            QDir::Name | QDir::IgnoreCase));
  File1->setCurrentRow(-1);
}

QString ResultsWindow::selectedFileName() const {
  const QListWidgetItem* item = File1->currentItem();
  return item && item->isSelected() ? item->text() : QString();
}

void ResultsWindow::ResetButton() {
  Picture1->cls();
  emptyBoxes();
  Check1->setChecked(false);
  // Command2 stays: the eye-lens window may still use the loaded result.
  for (QPushButton* b : {Command1, Command5, Command6, Command8}) b->setEnabled(false);
}

void ResultsWindow::ExitButton() {
  app_.forms.get<Form7>().show();
  hide();
  if (auto* w = app_.forms.existing<Form3>()) w->hide();
  if (auto* w = app_.forms.existing<Form5>()) w->hide();
  if (auto* w = app_.forms.existing<Form10>()) w->hide();
}

void ResultsWindow::onUnload() { app_.forms.get<Form7>().show(); }

// ---- preview and load ------------------------------------------------------

void ResultsWindow::showConditions(const std::array<double, 11>& c) {
  showConditionItems({Text9, Text8, Text12, Text10, Text11, Text2, Text3, Text4, Text25}, c);
}

void ResultsWindow::PreviewResult() {
  const QString name = selectedFileName();
  if (name.isEmpty()) return;
  std::array<double, 11> c{};
  try {
    c = formats::read_result_conditions(QFile::encodeName(name).toStdString());
  } catch (const formats::InputError&) {
    // Perhaps photrak is still writing it: show nothing for it and say so.
    for (QLineEdit* b : {Text9, Text8, Text12, Text10, Text11, Text2, Text3, Text4, Text25})
      b->clear();
    app_.messages.exclamation(t_.previewFailed);
    return;
  }
  app_.state.ResultFocusSurfaceDistance = c[2];
  app_.state.ResultFieldShortAxis = c[4];
  showConditions(c);
}

void ResultsWindow::LoadResult() {
  // A second OK while this load yields would mix two loads.
  if (loading_) return;
  const QString name = selectedFileName();
  if (name.isEmpty()) {
    app_.messages.exclamation(t_.noFile);
    return;
  }
  loading_ = true;
  QPointer<ResultsWindow> self(this);
  const auto done = qScopeGuard([&self] {
    if (self) self->loading_ = false;
  });

  // The whole file is read before anything changes; the reader keeps no
  // file open.
  formats::ScatterResultText r;
  try {
    r = formats::read_scatter_result(QFile::encodeName(name).toStdString());
  } catch (const formats::InputError&) {
    app_.messages.exclamation(t_.loadFailed);
    return;
  }
  SharedState& m = app_.state;
  for (int i = 1; i <= kBins; ++i) {
    m.IncidentSpectrum[i] = r.primary[i];
    for (int j = 1; j <= kAngleSlots; ++j) m.ScatterSpectra[j][i] = r.scatter[j][i];
  }
  for (int j = 1; j <= kAngleSlots; ++j) m.AngleKerma[j] = r.angle_kerma[j];
  m.ResultFocusSurfaceDistance = r.conditions[2];
  m.ResultFieldShortAxis = r.conditions[4];

  try {
    formats::write_kerma_grid(formats::kKermaGridName, r.grid_lines);
  } catch (const formats::OutputError&) {
    app_.messages.exclamation(t_.loadFailed);
    return;
  }
  platform::yieldToEvents();
  if (!self) return;
  // The refined grid of an earlier result must never pass for this one's.
  QFile::remove(QString::fromLatin1(formats::kFineKermaGridName));
  if (!app_.starter.start(QString::fromLatin1(kGridfine), platform::WindowStyle::Hidden)) {
    app_.messages.exclamation(t_.loadFailed);
    return;
  }
  m.ScatterSpectraRaw = m.ScatterSpectra;

  Form3& map = app_.forms.get<Form3>();
  showConditionItems({map.Text9, map.Text8, map.Text12, map.Text10, map.Text11, map.Text2,
                      map.Text3, map.Text4, map.Text25},
                     r.conditions);
  for (int j = 2; j <= 8; ++j) unshielded_[j]->setText(kermaText(m.AngleKerma[j]));

  if (!normaliseResult(m)) {
    app_.messages.exclamation(t_.loadFailed);
    return;
  }
  drawEmptyFrame();
  setResultButtons(true);
}

void ResultsWindow::drawEmptyFrame() {
  using namespace plots;
  platform::PictureBox& p = *Picture1;
  p.cls();
  p.setDrawWidth(2);
  p.box(kFrameLeft, kFrameTop, kFrameRight, kFrameBottom, kBlack);
  p.setDrawWidth(1);
  for (int x = 150; x <= 800; x += 50) p.line(x, kFrameTop, x, kFrameBottom, kGrey);
  for (int y = 60; y <= 460; y += 50) p.line(kFrameLeft, y, kFrameRight, y, kGrey);
  struct AxisText {
    double x, y;
    const char* text;
  };
  const AxisText texts[] = {{55, 2, "1.0"},        {55, 250, "0.5"},      {75, 500, "0"},
                            {95, 515, "0"},        {340, 515, "50"},      {582, 515, "100      keV"},
                            {825, 515, "150"},     {400, 530, "Photon energy"},
                            {2, 60, "Relative"},   {5, 90, "Photon"},     {5, 120, "Fluence"}};
  for (const AxisText& a : texts) p.text(a.x, a.y, QString::fromLatin1(a.text));
  p.setDrawWidth(2);  // for the curves
}

// ---- spectrum plots and lead shield ----------------------------------------

void ResultsWindow::DrawPrimarySpectrum() {
  using namespace plots;
  platform::PictureBox& p = *Picture1;
  const SharedState& m = app_.state;
  p.setDrawWidth(2);
  p.point(kFrameLeft, kFrameBottom, kBlack);
  for (int i = 1; i <= kBins; ++i) p.lineTo(binX(i), valueY(m.IncidentSpectrum[i]), kBlack);
  p.box(kFrameLeft, kFrameTop, kFrameRight, kFrameBottom, kBlack);
  p.line(kLegendLineLeft, kLegendLineTop, kLegendLineRight, kLegendLineTop, kBlack);
  p.text(kLegendTextLeft, kLegendTextTop, QStringLiteral("Primary"));
}

void ResultsWindow::DrawScatterSpectrum() {
  using namespace plots;
  const QString angleText = Combo1->currentText();
  const std::optional<ScatterAngle> angle = scatterAngle(angleText);
  if (!angle) {
    app_.messages.exclamation(t_.badAngle);
    return;
  }
  const SharedState& m = app_.state;
  const int k = angle->index;
  const double f = Check1->isChecked() ? m.ScatterMax[k] / m.ScatterMaxAll : 1.0;
  const QColor c = platform::paletteColor(curveColor_);
  platform::PictureBox& p = *Picture1;
  p.setDrawWidth(2);
  p.point(kFrameLeft, kFrameBottom, c);
  for (int i = 1; i <= kBins; ++i) p.lineTo(binX(i), valueY(f * m.ScatterSpectra[k][i]), c);
  p.box(kFrameLeft, kFrameTop, kFrameRight, kFrameBottom, kBlack);
  const double row = kLegendRowStep * angle->k;
  p.line(kLegendLineLeft, kLegendLineTop + row, kLegendLineRight, kLegendLineTop + row, c);
  p.text(kLegendTextLeft, kLegendTextTop + row, QStringLiteral("Scatter (") + angleText + QLatin1Char(')'));
}

void ResultsWindow::ComputeShieldedKerma() {
  using namespace plots;
  const Thickness t = readThickness(Text5->text());
  switch (t.problem) {
    case ThicknessProblem::Empty:
      app_.messages.exclamation(t_.emptyThickness);
      return;
    case ThicknessProblem::Negative:
      app_.messages.exclamation(t_.badThickness);
      return;
    case ThicknessProblem::None:
      break;
  }
  const SharedState& m = app_.state;
  for (int j = 2; j <= 8; ++j) {
    const double s = leadTransmission(m.MuLead, m.ScatterSpectraRaw[j], t.cm);
    shielded_[j]->setText(kermaText(m.AngleKerma[j] * s));
  }
}

void ResultsWindow::SelectColorOption(int n) {
  constexpr int kCodes[] = {12, 9, 10, 0};  // red, blue, green, black
  QRadioButton* options[] = {Option1, Option2, Option3, Option4};
  options[n - 1]->setChecked(true);
  curveColor_ = kCodes[n - 1];
}

bool ResultsWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Text5 && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Enter only moves the focus; the computation waits for the button.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) Command8->setFocus(Qt::OtherFocusReason);
  }
  return FormBase::eventFilter(watched, event);
}

}  // namespace gui
