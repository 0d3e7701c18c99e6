#include "pictures/dose_chart_picture.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "platform/desktop.h"

namespace gui::pictures {

namespace {

constexpr double kEnergyTick = 10;        // keV
constexpr double kEnergyLabelStep = 20;   // keV
constexpr double kEnergyLastLabel = 140;  // keV; "keV" stands where 150 would
constexpr double kFactorTick = 0.1;
constexpr double kFactorLabelStep = 0.2;
constexpr double kTickLength = 5;      // pixels
constexpr double kCurveWidth = 3;      // pixels
constexpr double kLabelPoints = 11;    // pt
constexpr double kCaptionPoints = 12;  // pt
const QColor kGrid(192, 192, 192);

// Text whose reference point is given by `align` within a box around (x, y).
void textAt(QPainter& p, double x, double y, const QString& s, Qt::Alignment align) {
  constexpr double kBox = 200;  // pixels, larger than any text here
  QRectF r(x - kBox / 2, y - kBox / 2, kBox, kBox);
  if (align & Qt::AlignLeft) r.moveLeft(x);
  if (align & Qt::AlignRight) r.moveRight(x);
  if (align & Qt::AlignTop) r.moveTop(y);
  if (align & Qt::AlignBottom) r.moveBottom(y);
  p.drawText(r, static_cast<int>(align), s);
}

// "D" with "3mm" below its line, " / K" with "air": the symbol D3mm/Kair,
// its baseline starting at (x, y). Returns the width drawn.
double drawRatioSymbol(QPainter& p, double x, double y, const QFont& font) {
  QFont small = font;
  small.setPointSizeF(font.pointSizeF() * 0.7);
  const QFontMetricsF big(font), little(small);
  const double drop = big.ascent() * 0.3;
  const double start = x;
  auto piece = [&](const QString& s, bool sub) {
    p.setFont(sub ? small : font);
    p.drawText(QPointF(x, y + (sub ? drop : 0)), s);
    x += (sub ? little : big).horizontalAdvance(s);
  };
  piece(QStringLiteral("D"), false);
  piece(QStringLiteral("3mm"), true);
  piece(QStringLiteral(" / K"), false);
  piece(QStringLiteral("air"), true);
  p.setFont(font);
  return x - start;
}

double ratioSymbolWidth(const QFont& font) {
  QFont small = font;
  small.setPointSizeF(font.pointSizeF() * 0.7);
  const QFontMetricsF big(font), little(small);
  return big.horizontalAdvance(QStringLiteral("D")) +
         big.horizontalAdvance(QStringLiteral(" / K")) +
         little.horizontalAdvance(QStringLiteral("3mm")) +
         little.horizontalAdvance(QStringLiteral("air"));
}

// Positions of the ticks inside the frame: x of every energy tick, left
// to right, and y of every factor tick, bottom to top.
std::vector<double> energyTickXs() {
  const int ticks = static_cast<int>(std::lround(ChartFrame::kMaxEnergy / kEnergyTick));
  std::vector<double> xs;
  for (int k = 1; k < ticks; ++k) xs.push_back(ChartFrame::toPixel(k * kEnergyTick, 0).x());
  return xs;
}

std::vector<double> factorTickYs() {
  const int ticks = static_cast<int>(std::lround(ChartFrame::kMaxFactor / kFactorTick));
  std::vector<double> ys;
  for (int k = 1; k < ticks; ++k) ys.push_back(ChartFrame::toPixel(0, k * kFactorTick).y());
  return ys;
}

// Grid at every tick, under everything else.
void drawGrid(QPainter& p) {
  using F = ChartFrame;
  p.setPen(QPen(kGrid, 1));
  for (double x : energyTickXs()) p.drawLine(QPointF(x, F::kTop), QPointF(x, F::kBottom));
  for (double y : factorTickYs()) p.drawLine(QPointF(F::kLeft, y), QPointF(F::kRight, y));
}

// Frame and ticks (inward, on all four sides as on a plotting sheet).
void drawFrameAndTicks(QPainter& p) {
  using F = ChartFrame;
  p.setPen(QPen(Qt::black, 1));
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRectF(QPointF(F::kLeft, F::kTop), QPointF(F::kRight, F::kBottom)));
  for (double x : energyTickXs()) {
    p.drawLine(QPointF(x, F::kBottom), QPointF(x, F::kBottom - kTickLength));
    p.drawLine(QPointF(x, F::kTop), QPointF(x, F::kTop + kTickLength));
  }
  for (double y : factorTickYs()) {
    p.drawLine(QPointF(F::kLeft, y), QPointF(F::kLeft + kTickLength, y));
    p.drawLine(QPointF(F::kRight, y), QPointF(F::kRight - kTickLength, y));
  }
}

// The numbers along both axes, "keV" in place of the last energy.
void drawAxisLabels(QPainter& p, const QFont& labelFont) {
  using F = ChartFrame;
  const double energyLabelTop = F::kBottom + 4;
  p.setFont(labelFont);
  for (double e = 0; e <= kEnergyLastLabel + 1e-9; e += kEnergyLabelStep)
    textAt(p, F::toPixel(e, 0).x(), energyLabelTop, QString::number(e),
           Qt::AlignHCenter | Qt::AlignTop);
  textAt(p, F::toPixel(F::kMaxEnergy, 0).x(), energyLabelTop, QStringLiteral("keV"),
         Qt::AlignHCenter | Qt::AlignTop);
  for (int k = 1; k * kFactorLabelStep <= F::kMaxFactor + 1e-9; ++k) {
    const double f = k * kFactorLabelStep;
    textAt(p, F::kLeft - 6, F::toPixel(0, f).y(), QString::number(f, 'f', 1),
           Qt::AlignRight | Qt::AlignVCenter);
  }
}

// Axis captions: energy under the labels, the factor upright at the left.
void drawAxisCaptions(QPainter& p, const QFont& captionFont) {
  using F = ChartFrame;
  p.setFont(captionFont);
  textAt(p, (F::kLeft + F::kRight) / 2, F::kBottom + 26, QStringLiteral("Photon energy"),
         Qt::AlignHCenter | Qt::AlignTop);
  const double symbolWidth = ratioSymbolWidth(captionFont);
  p.translate(22, (F::kTop + F::kBottom) / 2 + symbolWidth / 2);
  p.rotate(-90);
  drawRatioSymbol(p, 0, 0, captionFont);
  p.resetTransform();
}

// The caption inside the plot, under the curve.
void drawPlotCaption(QPainter& p, const QFont& captionFont) {
  const QPointF captionAt = ChartFrame::toPixel(62, 0.72);
  drawRatioSymbol(p, captionAt.x(), captionAt.y(), captionFont);
  p.setFont(captionFont);
  p.drawText(QPointF(captionAt.x(), captionAt.y() + QFontMetricsF(captionFont).lineSpacing() + 4),
             QStringLiteral("for mono-energetic photon beams"));
}

// The curve, clipped to the plot area.
void drawCurve(QPainter& p, const std::vector<ChartPoint>& points) {
  if (points.empty()) return;
  QPainterPath path;
  bool first = true;
  for (const ChartPoint& c : points) {
    const double f = std::clamp(c.factor, 0.0, ChartFrame::kMaxFactor);
    const QPointF at = ChartFrame::toPixel(std::min(c.energyKeV, ChartFrame::kMaxEnergy), f);
    if (first)
      path.moveTo(at);
    else
      path.lineTo(at);
    first = false;
  }
  p.setPen(QPen(Qt::black, kCurveWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::NoBrush);
  p.drawPath(path);
}

}  // namespace

QPicture doseChart(const std::vector<ChartPoint>& points) {
  using F = ChartFrame;
  QPicture picture;
  picture.setBoundingRect(QRect(0, 0, F::kWidth, F::kHeight));
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  p.fillRect(QRectF(0, 0, F::kWidth, F::kHeight), Qt::white);

  const QFont captionFont = platform::timesFont(kCaptionPoints);
  drawGrid(p);
  drawFrameAndTicks(p);
  drawAxisLabels(p, platform::timesFont(kLabelPoints));
  drawAxisCaptions(p, captionFont);
  drawPlotCaption(p, captionFont);
  drawCurve(p, points);
  p.end();
  return picture;
}

}  // namespace gui::pictures
