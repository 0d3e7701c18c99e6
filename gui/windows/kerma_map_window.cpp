#include "windows/kerma_map_window.h"

#include <QFileInfo>
#include <QFontMetrics>
#include <QPointer>
#include <algorithm>
#include <memory>
#include <optional>
#include <tuple>

#include <formats/windowed_io.h>
#include <formats/work_files.h>

#include "app/app.h"
#include "app/busy_guard.h"
#include "app/console_programs.h"
#include "app/refusal_log.h"
#include "model/kerma_map.h"
#include "model/messages.h"
#include "model/result_load.h"
#include "pictures/map_pictures.h"
#include "platform/controls.h"
#include "platform/desktop.h"
#include "windows/kerma_map_texts.h"
#include "windows/window_catalog.h"

namespace gui {

namespace {

using platform::LabelElement;
using platform::LineElement;
using platform::PictureBox;
using platform::ShapeElement;
using platform::Twips;

// Point size of the window's own Times text, which most of its controls take.
constexpr double kTextPoints = 14.25;

constexpr double kLegendWidth = 100;   // legend units across
constexpr double kLegendHeight = 110;  // legend units down

// Top of the "Y" caption in each placing.
constexpr double kYCaptionAfterMap = 340;
constexpr double kYCaptionNormal = 320;
constexpr double kYCaptionFlipped = 110;
constexpr double kAngleTitleWidth = 104;  // scene units, "Scattering" over "angle (deg.)"

using platform::kBlack;
using platform::kBlue;
using platform::kRed;
using platform::kWhite;

using kerma_map::kBeamAxisX;
using kerma_map::kEntranceY;
using kerma_map::kMapSize;

// Scene x at a lateral distance from the beam axis.
constexpr double lateralX(double cm) { return kBeamAxisX + kerma_map::kUnitsPerCm * cm; }

// Scene units from the entrance surface to the phantom body's far edge.
constexpr double kBodyDepth = 50;

// Angle captions: control, top left, normal and flipped text.
struct AngleCaption {
  const char* name;
  double left, top;
  const char* normal;
  const char* flipped;
};
constexpr AngleCaption kAngleCaptions[] = {
    {"Label63", -98, 348, "45", "135"}, {"Label64", -66, 308, "60", "120"},
    {"Label65", -50, 268, "75", "105"}, {"Label67", -66, 156, "105", "75"},
    {"Label68", -74, 108, "120", "60"}, {"Label69", -90, 60, "135", "45"},
};

LineElement& addLine(PictureBox& box, const char* name, double x1, double y1, double x2, double y2,
                     const QColor& color = kBlack, int width = 1) {
  LineElement& l = box.addLine(QString::fromLatin1(name));
  l.setPoints(x1, y1, x2, y2);
  l.setColor(color);
  l.setWidth(width);
  return l;
}

// A transparent label as large as its text.
LabelElement& addText(PictureBox& box, const char* name, const QString& text, double left,
                      double top, const QFont& font, const QColor& color = kBlack) {
  LabelElement& l = box.addLabel(QString::fromLatin1(name));
  l.setText(text);
  l.setFont(font);
  l.setColor(color);
  const QFontMetrics metrics(font);
  l.setGeometry(left, top, (metrics.horizontalAdvance(text) + 2) / box.pixelsPerUnitX(),
                metrics.height() / box.pixelsPerUnitY());
  return l;
}

// A bordered, opaque readout box with centred text.
LabelElement& addReadoutBox(PictureBox& box, const char* name, const QString& text, double left,
                            double top, double width, double height, const QColor& background) {
  LabelElement& l = box.addLabel(QString::fromLatin1(name));
  l.setText(text);
  l.setBackground(background);
  l.setBorderVisible(true);
  l.setAlignment(Qt::AlignCenter);
  l.setGeometry(left, top, width, height);
  return l;
}

ShapeElement& addRectangle(PictureBox& box, const char* name, double left, double top, double width,
                           double height) {
  ShapeElement& s = box.addShape(QString::fromLatin1(name));
  s.setKind(ShapeElement::Kind::Rectangle);
  s.setGeometry(left, top, width, height);
  return s;
}

// The dimension lines with their arrow heads: across above the map
// (100 cm and 50 cm) and along its right side (two halves of 50 cm).
void addDimensionMarks(PictureBox& box) {
  // Lateral dimension "100 cm".
  const double x100 = lateralX(100);
  addLine(box, "Line22", kBeamAxisX, 460, x100, 460);
  addLine(box, "Line23", kBeamAxisX, 460, kBeamAxisX + 10, 464);
  addLine(box, "Line24", kBeamAxisX, 460, kBeamAxisX + 10, 456);
  addLine(box, "Line25", x100, 460, x100 - 10, 464);
  addLine(box, "Line26", x100, 460, x100 - 10, 456);
  addLine(box, "Line5", x100, -12, x100, 476);
  // Lateral dimension "50 cm", to the map's near edge.
  const double x50 = lateralX(50);
  addLine(box, "Line38", kBeamAxisX, 420, x50, 420);
  addLine(box, "Line28", kBeamAxisX, 420, kBeamAxisX + 10, 424);
  addLine(box, "Line29", kBeamAxisX, 420, kBeamAxisX + 10, 416);
  addLine(box, "Line30", x50, 420, x50 - 10, 424);
  addLine(box, "Line31", x50, 420, x50 - 10, 416);
  addLine(box, "Line13", x50, 402, x50, 440);
  // Axial dimension right of the map.
  addLine(box, "Line33", 430, 0, 430, kMapSize);
  addLine(box, "Line39", 430, kMapSize, 426, kMapSize - 10);
  addLine(box, "Line40", 430, kMapSize, 434, kMapSize - 10);
  addLine(box, "Line36", 430, 0, 426, 10);
  addLine(box, "Line37", 430, 0, 434, 10);
  addLine(box, "Line10", 403, kMapSize, 446, kMapSize);
  addLine(box, "Line32", 403, 0, 475, 0);
  addLine(box, "Line34", 422, kEntranceY, 438, kEntranceY);
  addLine(box, "Line35", 430, kEntranceY - 20, 430, kEntranceY + 20);
}

// White borderless boxes that keep the captions readable over the lines:
// the "X" on the entrance surface and the two "50 cm" along the map.
void addCaptionBacks(PictureBox& box) {
  struct Back {
    const char* name;
    double left, top, width, height;
  };
  for (const Back& b : {Back{"Shape4", -98, kEntranceY + 4, 33, 9},
                        Back{"Shape6", 412, 333, 28, 48}, Back{"Shape7", 412, 133, 28, 48}}) {
    ShapeElement& s = addRectangle(box, b.name, b.left, b.top, b.width, b.height);
    s.setFill(kWhite);
    s.setBorderVisible(false);
  }
}

}  // namespace

KermaMapWindow::KermaMapWindow(App& app, int windowNumber)
    : FormBase(app.windows, windowNumber), app_(app) {
  setWindowTitle(QStringLiteral("Air kerma distribution"));
  setShownInTaskbar(false);
  setWindowIcon(pictures::mapWindowIcon());
  setClientSizeTwips(15255, 10740);
  move(platform::twipsPoint(150, 495));
  setFont(platform::timesFont(kTextPoints));

  platform::makeLabel(this, QStringLiteral("Label1"),
                      QStringLiteral("Distribution of Side Scattered Air-Kerma"),
                      Twips{1800, 240, 9000, 480}, platform::timesFont(20.25), kBlue);
  // In this order: a later control lies over the earlier ones and follows
  // them in the tab order.
  buildScene();
  buildReadout();
  buildConditionsPanel();
  buildHundredPercentValue();
  buildLegend();
  buildButtons();

  // The panel shows the result loaded, whenever the window is made.
  if (app.result.isLoaded()) conditions_.show(app.result.values().conditions);
  connect(&app.result, &CurrentResult::replaced, this, [this] { followLoadedResult(); });
}

void KermaMapWindow::buildHundredPercentValue() {
  const QFont big = platform::timesFont(15.75);
  // Twips: the caption and the note start at one left edge; the value and
  // its unit share a row.
  constexpr int kLeft = 12720;
  constexpr int kValueTop = 6600, kValueHeight = 375;
  platform::makeLabel(this, QStringLiteral("Label35"), QStringLiteral("100 % ="),
                      Twips{kLeft, 6120, 1500, 420}, big);
  hundredPercent_ = platform::makeLabel(this, QStringLiteral("Label36"), QString(),
                                        Twips{12840, kValueTop, 1575, kValueHeight}, big, kBlack,
                                        Qt::AlignCenter);
  hundredPercent_->setFrameShape(QFrame::Box);
  platform::setBackground(hundredPercent_, platform::kLightYellow);
  platform::makeLabel(this, QStringLiteral("Label38"), QStringLiteral("Gy"),
                      Twips{14520, kValueTop, 600, kValueHeight}, big);
  QLabel* note = platform::makeLabel(
      this, QStringLiteral("Label37"),
      QStringLiteral("This value is for the unit air kerma  ( 1 Gy )  at the entrance "
                     "surface  of the phantom."),
      Twips{kLeft, 7080, 2415, 1815}, big, kBlue, Qt::AlignLeft | Qt::AlignTop);
  note->setWordWrap(true);
  // Its last line would lose its foot in the height given.
  note->resize(note->width(), std::max(note->height(), note->heightForWidth(note->width())));
}

void KermaMapWindow::buildLegend() {
  legend_ = new PictureBox(this, QStringLiteral("Picture7"));
  legend_->setGeometry(platform::twipsRect(11040, 5760, 1455, 4095));
  legend_->setBorder(true);
  legend_->setBackColor(kWhite);
  legend_->setScale(0, 0, kLegendWidth, kLegendHeight);
  const QFont legendFont = platform::timesFont(12);
  for (const kerma_map::Band& band : kerma_map::bands())
    addText(*legend_, band.label, QString::fromLatin1(band.caption), band.labelLeft, band.labelTop,
            legendFont);
  platform::makeLabel(this, QStringLiteral("Label34"), QStringLiteral("%"),
                      Twips{12000, 9960, 400, 375}, platform::timesFont(kTextPoints));
}

void KermaMapWindow::buildButtons() {
  dog_ = new PictureBox(this, QStringLiteral("Picture2"));
  dog_->setGeometry(platform::twipsRect(14280, 9240, 480, 480));
  dog_->setBackColor(palette().color(QPalette::Window));
  dog_->setStoredPicture(pictures::orangeDog());

  const QFont font = platform::timesFont(kTextPoints);
  constexpr int kTop = 10080, kHeight = 495;  // twips, both buttons
  flipButton_ =
      platform::makeButton(this, QStringLiteral("Command2"), QStringLiteral("Display upside down"),
                           Twips{3960, kTop, 3375, kHeight}, font);
  closeButton_ = platform::makeButton(this, QStringLiteral("Command1"), QStringLiteral("Close"),
                                      Twips{13560, kTop, 1335, kHeight}, font);
  connect(flipButton_, &QPushButton::clicked, this, [this] { FlipKermaMap(); });
  connect(closeButton_, &QPushButton::clicked, this, [this] { hide(); });
}

void KermaMapWindow::buildConditionsPanel() {
  platform::makePanel(this, QStringLiteral("Label30"), Twips{11040, 840, 3975, 4815},
                      platform::kLightCyan);
  const QFont font = platform::timesFont(kTextPoints);
  // Twips: caption, box and unit columns inside the panel (left edge 11040).
  constexpr int kCaptionLeft = 11160, kCaptionWidth = 1800;
  constexpr int kBoxLeft = 13005, kBoxWidth = 990;
  constexpr int kUnitLeft = 14040, kUnitWidth = 945;
  constexpr int kBoxHeight = 375;
  constexpr int kRowGap = 105;
  int top = 960;
  auto box = [&](const char* name, Twips place) {
    return platform::makeTextBox(this, QString::fromLatin1(name), place, font, true,
                                 platform::kLightYellow);
  };
  // A caption too long for one line goes onto two, and its row grows.
  auto row = [&](const char* caption, const char* boxName, const char* unit) {
    const QString text = QString::fromUtf8(caption);
    const QRect wrapped = QFontMetrics(font).boundingRect(
        QRect(0, 0, platform::twipsToPixels(kCaptionWidth), 1000), Qt::TextWordWrap, text);
    const int height = std::max(kBoxHeight, wrapped.height() * platform::kTwipsPerPixel);
    QLabel* label =
        platform::makeLabel(this, {}, text, Twips{kCaptionLeft, top, kCaptionWidth, height}, font);
    label->setWordWrap(true);
    const int boxTop = top + (height - kBoxHeight) / 2;
    QLineEdit* b = box(boxName, Twips{kBoxLeft, boxTop, kBoxWidth, kBoxHeight});
    platform::labelFor(label, b);
    platform::makeLabel(this, {}, QString::fromUtf8(unit),
                        Twips{kUnitLeft, boxTop, kUnitWidth, kBoxHeight}, font);
    top += height + kRowGap;
    return b;
  };
  conditions_.tubeVoltage = row("Tube voltage", "Text9", "kV");
  conditions_.targetAngle = row("Target angle", "Text8", "degree");
  conditions_.inherentFiltration = row("Inherent filtration", "Text12", "mmAl");
  conditions_.alFilter = row("Al filter", "Text10", "mm");
  conditions_.cuFilter = row("Cu filter", "Text11", "mm");
  conditions_.focusSurfaceDistance = row("FSD", "Text2", "cm");

  platform::makeLabel(this, {}, QStringLiteral("Field size at FSD"),
                      Twips{kCaptionLeft, top, 3000, kBoxHeight}, font);
  const int sizeTop = top + 405;
  conditions_.fieldLongAxis = box("Text3", Twips{11400, sizeTop, kBoxWidth, kBoxHeight});
  platform::makeLabel(this, {}, QStringLiteral("x"),
                      Twips{11400 + kBoxWidth, sizeTop, kBoxLeft - 11400 - kBoxWidth, kBoxHeight},
                      font, kBlack, Qt::AlignCenter);
  conditions_.fieldShortAxis = box("Text4", Twips{kBoxLeft, sizeTop, kBoxWidth, kBoxHeight});
  platform::makeLabel(this, {}, QStringLiteral("cm<sup>2</sup>"),
                      Twips{kUnitLeft, sizeTop, kUnitWidth, kBoxHeight}, font);
  const FieldAxisNames axes = editionTexts<FieldAxisNames>(Edition::English);
  platform::setSpokenName(conditions_.fieldLongAxis, axes.longAxis);
  platform::setSpokenName(conditions_.fieldShortAxis, axes.shortAxis);

  const int historyTop = sizeTop + kBoxHeight + 165;
  QLabel* history = platform::makeLabel(this, {}, QStringLiteral("History"),
                                        Twips{kCaptionLeft, historyTop, 1000, kBoxHeight}, font);
  conditions_.historyCount =
      box("Text25", Twips{12180, historyTop, kUnitLeft - 60 - 12180, kBoxHeight});
  platform::labelFor(history, conditions_.historyCount);
  platform::makeLabel(this, {}, QStringLiteral("photons"),
                      Twips{kUnitLeft, historyTop, kUnitWidth, kBoxHeight}, font);
}

void KermaMapWindow::buildScene() {
  scene_ = new PictureBox(this, QStringLiteral("Picture1"));
  scene_->setGeometry(platform::twipsRect(240, 840, 10575, 9135));
  scene_->setBorder(true);
  scene_->setBackColor(kWhite);
  scene_->setFont(platform::timesFont(kTextPoints));
  scene_->setCursor(Qt::CrossCursor);
  scene_->setScale(kerma_map::kSceneLeft, kerma_map::kSceneTop, kerma_map::kSceneRight,
                   kerma_map::kSceneBottom);
  // Elements lie over each other in this order.
  addPhantomBody();
  addSceneLines();
  addDimensionMarks(*scene_);
  addCaptionBacks(*scene_);
  addSceneCaptions();
}

void KermaMapWindow::addPhantomBody() {
  PictureBox& box = *scene_;
  const QColor cyan = platform::kLightCyan;
  // The side circles under the slab, so only their outer halves show;
  // placed for the normal view.
  auto sideCircle = [&](const char* name, double centre) {
    ShapeElement& circle = box.addShape(QString::fromLatin1(name));
    circle.setKind(ShapeElement::Kind::Circle);
    circle.setFill(cyan);
    circle.setGeometry(centre - 24.5, kEntranceY + kBodyDepth, 49, 49);
    return &circle;
  };
  phantomLeftSide_ = sideCircle("Shape5", -221.5);
  phantomRightSide_ = sideCircle("Shape3", -173.5);
  phantomSlab_ = &addRectangle(box, "Shape1", -226, kEntranceY + kBodyDepth, 56, 49);
  phantomSlab_->setFill(cyan);
  phantomSlab_->setBorderColor(cyan);
}

void KermaMapWindow::addSceneLines() {
  PictureBox& box = *scene_;
  // Map frame, x and y 0 to kMapSize (both end pixels).
  addRectangle(box, "Shape2", 0, kMapSize, kMapSize + 1, kMapSize + 1);
  // Beam axis and entrance surface, then the scattering angle lines from
  // where they cross.
  addLine(box, "Line1", kBeamAxisX, kerma_map::kSceneTop, kBeamAxisX, -108);
  addLine(box, "Line2", kerma_map::kSceneLeft, kEntranceY, 450, kEntranceY);
  const double x100 = lateralX(100);
  addLine(box, "Line6", kBeamAxisX, kEntranceY, 22, 420);
  addLine(box, "Line8", kBeamAxisX, kEntranceY, 166, 412);
  addLine(box, "Line11", kBeamAxisX, kEntranceY, x100, 307);
  addLine(box, "Line12", kBeamAxisX, kEntranceY, x100, 93);
  addLine(box, "Line9", kBeamAxisX, kEntranceY, 166, -12);
  addLine(box, "Line7", kBeamAxisX, kEntranceY, 22, -20);
  // The phantom body's two long edges.
  addLine(box, "Line14", -226, kEntranceY + 1, -170, kEntranceY + 1);
  phantomFarEdge_ =
      &addLine(box, "Line15", -226, kEntranceY + kBodyDepth, -170, kEntranceY + kBodyDepth);
  // Beam edges: placed for a focus 100 cm off and a 10 cm field until the
  // map button puts them at the loaded result's focus and field.
  const kerma_map::BeamEdges edges = *kerma_map::beamEdges(100, 10, false);
  beamLeftEdge_ = &addLine(box, "Line3", kBeamAxisX, edges.startY, edges.leftEndX, edges.endY);
  beamRightEdge_ = &addLine(box, "Line4", kBeamAxisX, edges.startY, edges.rightEndX, edges.endY);
}

void KermaMapWindow::addSceneCaptions() {
  PictureBox& box = *scene_;
  const QFont small = platform::timesFont(15.75);
  const QFont large = platform::timesFont(18);
  addText(box, "Label66", QStringLiteral("90"), -42, 220, small);
  addText(box, "Label43", QStringLiteral("X"), -90, 212, large);
  yCaption_ = &addText(box, "Label44", QStringLiteral("Y"), -218, kYCaptionNormal, large);
  addText(box, "Label10", QStringLiteral("100 cm"), -18, 484, large);
  addText(box, "Label59", QStringLiteral("50 cm"), -130, 444, large);
  addText(box, "Label11", QStringLiteral("50"), 414, 332, large);
  addText(box, "Label60", QStringLiteral("cm"), 414, 308, small);
  addText(box, "Label12", QStringLiteral("50"), 414, 132, large);
  addText(box, "Label61", QStringLiteral("cm"), 414, 108, small);
  static_assert(std::size(kAngleCaptions) == std::tuple_size_v<decltype(angleCaptions_)>);
  for (std::size_t k = 0; k < std::size(kAngleCaptions); ++k) {
    const AngleCaption& c = kAngleCaptions[k];
    angleCaptions_[k] = &addText(box, c.name, QString::fromLatin1(c.normal), c.left, c.top, small);
  }
  zeroAngleCaption_ = &addText(box, "Label62", QStringLiteral("0"), -218, 380, large);
  // Two lines, so that it clears the angle captions in both views.
  angleTitle_ =
      &addText(box, "Label70", QStringLiteral("Scattering   angle (deg.)"), -186, 396, small);
  angleTitle_->setWordWrap(true);
  angleTitle_->setGeometry(-186, 396, kAngleTitleWidth, 2 * angleTitle_->height());
}

void KermaMapWindow::buildReadout() {
  PictureBox& box = *scene_;
  const QColor cyan = platform::kLightCyan;
  const QColor yellow = platform::kLightYellow;
  const QFont font = platform::timesFont(kTextPoints);
  addReadoutBox(box, "Label41", QStringLiteral("X"), -10, -44, 33, 25, cyan);
  readoutX_ = &addReadoutBox(box, "Label39", QString(), 22, -44, 65, 25, kWhite);
  addText(box, "Label57", QStringLiteral("cm"), 94, -46, font);
  addReadoutBox(box, "Label42", QStringLiteral("Y"), -10, -68, 33, 25, cyan);
  readoutY_ = &addReadoutBox(box, "Label40", QString(), 22, -68, 65, 25, kWhite);
  addText(box, "Label58", QStringLiteral("cm"), 94, -70, font);
  readoutPercent_ = &addReadoutBox(box, "Label45", QString(), 158, -60, 81, 25, yellow);
  addText(box, "Label46", QStringLiteral("%"), 246, -60, font);
  readoutKerma_ = &addReadoutBox(box, "Label47", QString(), 270, -60, 97, 25, yellow);
  addText(box, "Label48", QStringLiteral("Gy"), 374, -60, font);

  // Crosshair, over everything else, on the map's middle until the pointer
  // moves it; only Line41's y and Line42's x move.
  crosshairAcross_ = &addLine(box, "Line41", -34, kMapSize / 2, 430, kMapSize / 2, kRed, 2);
  crosshairDown_ = &addLine(box, "Line42", kMapSize / 2, 428, kMapSize / 2, -28, kRed, 2);
  connect(scene_, &PictureBox::mouseMoved, this,
          [this](Qt::MouseButtons buttons, Qt::KeyboardModifiers shift, double x, double y) {
            ReadoutKermaMap(buttons, shift, static_cast<float>(x), static_cast<float>(y));
          });
}

// ---- map button ---------------------------------------------------------------

// One drawing of the map: after the map button (reported, shown and
// raised) or after a load while the window is open (quietly, in place). It
// holds the load it draws for and the window whose use it serves.
struct KermaMapWindow::MapStep {
  enum class Kind { Press, Follow };
  App& app;
  Kind kind;
  // The results window pressed in, or the map window followed; none for a
  // press that serves no window.
  QPointer<QWidget> servedWindow;
  bool servesAWindow = false;
  int load = 0;  // app.result.loads() it draws for
  std::shared_ptr<BusyGuard> busy;

  // What a wait hangs on: leaving the window drops it.
  QObject* waitContext() const {
    return servedWindow ? platform::whileShown(*servedWindow) : &app.programs;
  }
};

void KermaMapWindow::ShowKermaMap(QWidget* pressedIn) {
  // Works through the registry after each wait and yield: the user may
  // close this window meanwhile, and the next use then builds it again.
  auto busy = std::make_shared<BusyGuard>(app_.state.KermaMapBusy);
  if (!busy->acquired()) return;  // the earlier press is still running
  auto step = std::make_shared<MapStep>(
      MapStep{app_, MapStep::Kind::Press, pressedIn, pressedIn != nullptr, 0, std::move(busy)});
  pressFor(step);
}

void KermaMapWindow::pressFor(Step step) {
  App& app = step->app;
  step->load = app.result.loads();
  // gridfine replaces "F2B.dat" in one step, so a file that is there is
  // whole: only an absent one is waited for, and only while the gridfine
  // of the load runs. One ended here after outlasting a wait is started
  // again on the load's "B2F.dat". The windows answer meanwhile.
  const bool present = QFileInfo::exists(QString::fromLatin1(formats::kFineKermaGridName));
  const std::optional<HelperEnd>& last = app.programs.lastEnd(Helper::Gridfine);
  if (!present && !app.programs.running(Helper::Gridfine) && last && last->endedHere &&
      !app.programs.start(Helper::Gridfine)) {
    app.messages.exclamation(programCannotBeStarted(app.state.Edition, kGridfine));
    return;
  }
  if (present || !app.programs.running(Helper::Gridfine)) {
    drawFineGrid(step);
    return;
  }
  app.programs.afterEnd(Helper::Gridfine, app.gridfineWaitMs, step->waitContext(),
                        [step](bool inTime) { afterGridfine(step, inTime); });
}

void KermaMapWindow::afterGridfine(Step step, bool inTime) {
  if (!goesOn(step)) return;
  App& app = step->app;
  if (!inTime && step->kind == MapStep::Kind::Press) {
    // A gridfine that hangs would hold every later press up: ended, so
    // that the next press starts it again.
    app.programs.giveUp(Helper::Gridfine);
    app.messages.exclamation(editionTexts<KermaMapMessages>(app.state.Edition)
                                 .gridfineStopped.arg(app.gridfineWaitMs / 1000.0));
    return;
  }
  if (!step->busy) {
    // A press now running draws instead.
    step->busy = std::make_shared<BusyGuard>(app.state.KermaMapBusy);
    if (!step->busy->acquired()) return;
  }
  drawFineGrid(step);
}

bool KermaMapWindow::goesOn(const Step& step) {
  // The user has left the window the step serves: nothing opens later.
  if (step->servesAWindow && (!step->servedWindow || !step->servedWindow->isVisible()))
    return false;
  if (step->app.result.loads() == step->load) return true;
  // A press is for the result now loaded: it starts over for it. A window
  // that follows the loads follows the new one in its own step.
  if (step->kind == MapStep::Kind::Press) pressFor(step);
  return false;
}

void KermaMapWindow::drawFineGrid(Step step) {
  App& app = step->app;
  auto map = std::make_unique<RefinedMap>();
  const kerma_map::FineGrid grid =
      kerma_map::readFineGrid(formats::kFineKermaGridName, map->KermaMap);
  if (grid.problem != kerma_map::FineGrid::Problem::None) {
    // A window that follows the loads stays empty without a word.
    if (step->kind == MapStep::Kind::Press) {
      logRefusal(*grid.refusal);
      app.messages.exclamation(fineGridProblemText(app.state.Edition, grid, app.programs));
    }
    return;
  }
  map->KermaMapMax = grid.max;
  platform::yieldToEvents();
  if (!goesOn(step)) return;
  kerma_map::toPercent(map->KermaMap, map->KermaMapMax);
  platform::yieldToEvents();
  if (!goesOn(step)) return;

  app.result.keepRefinedMap(step->load, std::move(map));
  KermaMapWindow& form = getWindow<KermaMapWindow>(app);
  form.showRefinedMap(*app.result.refinedMap());
  if (step->kind == MapStep::Kind::Press) {
    form.show();
    form.raise();
  }
}

void KermaMapWindow::showRefinedMap(const RefinedMap& map) {
  scene_->cls();
  drawCells(map, false);
  drawGridLines();
  hundredPercent_->setText(gui::kermaText(map.KermaMapMax));
  placeView(false, kYCaptionAfterMap);
  flipped_ = false;
}

void KermaMapWindow::followLoadedResult() {
  conditions_.show(app_.result.values().conditions);
  emptyMap();
  if (!isVisible()) return;
  auto step = std::make_shared<MapStep>(
      MapStep{app_, MapStep::Kind::Follow, this, true, app_.result.loads(), nullptr});
  app_.programs.afterEnd(Helper::Gridfine, app_.gridfineWaitMs, step->waitContext(),
                         [step](bool inTime) { afterGridfine(step, inTime); });
}

void KermaMapWindow::emptyMap() {
  scene_->cls();
  hundredPercent_->clear();
  beamLeftEdge_->setVisible(false);
  beamRightEdge_->setVisible(false);
  hideReadout();
}

// ---- flip ------------------------------------------------------------------------

void KermaMapWindow::FlipKermaMap() {
  const bool toFlipped = !flipped_;
  scene_->cls();
  if (const RefinedMap* map = app_.result.refinedMap()) drawCells(*map, toFlipped);
  drawGridLines();
  placeView(toFlipped, toFlipped ? kYCaptionFlipped : kYCaptionNormal);
  flipped_ = toFlipped;
}

// Everything of one view but the cells.
void KermaMapWindow::placeView(bool flipped, double yCaptionTop) {
  const CurrentResult& result = app_.result;
  yCaption_->setTop(yCaptionTop);

  // Beam edges start at the focus of the result loaded; without a focus in
  // front of the phantom, or without a map, there are none to draw.
  const auto edges = result.refinedMap() ? kerma_map::beamEdges(result.focusSurfaceDistance(),
                                                                result.fieldShortAxis(), flipped)
                                         : std::nullopt;
  for (LineElement* edge : {beamLeftEdge_, beamRightEdge_}) {
    edge->setVisible(edges.has_value());
    if (edges) {
      edge->setY1(edges->startY);
      edge->setY2(edges->endY);
    }
  }
  if (edges) {
    beamLeftEdge_->setX2(edges->leftEndX);
    beamRightEdge_->setX2(edges->rightEndX);
  }

  // The body lies beyond the entrance surface in the beam direction.
  const double bodyTop = flipped ? kEntranceY : kEntranceY + kBodyDepth;
  const double farEdge = flipped ? kEntranceY - kBodyDepth : kEntranceY + kBodyDepth;
  phantomFarEdge_->setY1(farEdge);
  phantomFarEdge_->setY2(farEdge);
  for (ShapeElement* part : {phantomRightSide_, phantomLeftSide_, phantomSlab_})
    part->setTop(bodyTop);

  for (std::size_t k = 0; k < std::size(kAngleCaptions); ++k)
    angleCaptions_[k]->setText(
        QString::fromLatin1(flipped ? kAngleCaptions[k].flipped : kAngleCaptions[k].normal));
  zeroAngleCaption_->setTop(flipped ? 30 : 380);
  angleTitle_->setTop(flipped ? 70 : 396);
}

void KermaMapWindow::drawCells(const RefinedMap& map, bool flipped) {
  PictureBox& box = *scene_;
  for (int a = 1; a <= kFineGrid; ++a)
    for (int b = 1; b <= kFineGrid; ++b) {
      const kerma_map::Box c = kerma_map::cellBox(b, a, flipped);
      box.filledBox(c.x1, c.y1, c.x2, c.y2, kerma_map::bandColor(map.KermaMap[b][a]));
    }
}

void KermaMapWindow::drawGridLines() {
  PictureBox& box = *scene_;
  const QColor grey = platform::paletteColor(8);
  box.setDrawWidth(1);
  for (int x = 0; x <= kMapSize; x += 40) box.line(x, kMapSize + 10, x, -10, grey);
  for (int y = 0; y <= kMapSize; y += 40) box.line(-10, y, kMapSize + 10, y, grey);
}

// ---- legend and readout ------------------------------------------------------------

void KermaMapWindow::DrawMapLegend() {
  PictureBox& legend = *legend_;
  legend.cls();
  const auto& bands = kerma_map::bands();
  for (int k = 0; k < kerma_map::kBands; ++k)
    legend.filledBox(0, 10 * k, 30, 10 * k + 10, bands[k].legendColor());
  hideReadout();
}

void KermaMapWindow::hideReadout() {
  crosshairAcross_->setVisible(false);
  crosshairDown_->setVisible(false);
  for (LabelElement* l : {readoutX_, readoutY_, readoutPercent_, readoutKerma_})
    l->setText(QString());
}

void KermaMapWindow::ReadoutKermaMap(Qt::MouseButtons, Qt::KeyboardModifiers, float x, float y) {
  const RefinedMap* map = app_.result.refinedMap();
  const auto r = map ? kerma_map::readoutAt(x, y, flipped_) : std::nullopt;
  if (!r) {
    hideReadout();
    return;
  }
  crosshairAcross_->setY1(y);
  crosshairAcross_->setY2(y);
  crosshairDown_->setX1(x);
  crosshairDown_->setX2(x);
  crosshairAcross_->setVisible(true);
  crosshairDown_->setVisible(true);
  readoutX_->setText(r->xText);
  readoutY_->setText(r->yText);
  readoutPercent_->setText(kerma_map::percentText(map->KermaMap, r->b, r->a));
  readoutKerma_->setText(kerma_map::kermaText(map->KermaMap, r->b, r->a, map->KermaMapMax));
}

}  // namespace gui
