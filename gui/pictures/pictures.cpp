#include "pictures/pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>
#include <algorithm>
#include <cmath>

#include "model/bins.h"
#include "platform/desktop.h"
#include "platform/units.h"

namespace gui::pictures {

namespace {

constexpr double kDegree = M_PI / 180.0;
// The scattering angles the pictures draw rays to, in degrees: the shown ones.
constexpr int kFirstRayAngle = formats::angle_degrees(kFirstShownAngle);
constexpr int kLastRayAngle = formats::angle_degrees(kLastShownAngle);
constexpr int kRayAngleStep = formats::kAngleStepDegrees;

// A picture drawn by `draw` with antialiasing on a white page of the
// given size.
template <typename Draw>
QPicture picturedOnWhite(int width, int height, Draw draw) {
  QPicture pic;
  QPainter p(&pic);
  p.setRenderHint(QPainter::Antialiasing);
  p.fillRect(0, 0, width, height, Qt::white);
  draw(p);
  return pic;
}

void arrowHead(QPainter& p, QPointF tip, QPointF from, double size = 8) {
  const QPointF d = tip - from;
  const double len = std::hypot(d.x(), d.y());
  if (len == 0) return;
  const QPointF u = d / len, n(-u.y(), u.x());
  QPolygonF head;
  head << tip << tip - u * size + n * size * 0.45 << tip - u * size - n * size * 0.45;
  // No save()/restore() here: a QPicture replays a restored pen wrongly.
  const QBrush previous = p.brush();
  p.setBrush(p.pen().color());
  p.drawPolygon(head);
  p.setBrush(previous);
}

void arrow(QPainter& p, QPointF from, QPointF to, bool bothEnds = false) {
  p.drawLine(from, to);
  arrowHead(p, to, from);
  if (bothEnds) arrowHead(p, from, to);
}

// The example's size, its entrance point (centre of the phantom's
// entrance surface) and the map area, in pixels of the picture.
constexpr int kExampleWidth = 533, kExampleHeight = 415;
constexpr QPointF kEntrance(50, 215);
const QRect kMapArea(160, 30, 340, 340);

// A made-up but plausible field for the example, in percent of its
// highest value: 100 at the map's edge nearest the phantom, falling off
// with the distance from the entrance point, slowly at first and more
// slowly toward the focus (backscatter side, below the entrance surface),
// down to a few percent at the far edge.
double exampleKerma(double x, double y) {
  const double dy = (y - kEntrance.y()) * (y > kEntrance.y() ? 0.8 : 1.15);
  const double r = std::hypot(x - kEntrance.x(), dy);
  const double beyond = std::max(0.0, r - (kMapArea.left() - kEntrance.x()));
  return 100.0 * std::exp(-std::pow(beyond / 177.0, 1.5));
}

// The map's colours, highest first: magenta and red nearest the phantom,
// then yellow, green, blue, violet and grey.
QColor bandColor(double v) {
  if (v > 90) return {255, 0, 255};
  if (v > 80) return {255, 0, 0};
  if (v > 60) return {255, 255, 0};
  if (v > 40) return {0, 176, 80};
  if (v > 20) return {0, 112, 192};
  if (v > 10) return {112, 48, 160};
  return {126, 126, 126};
}

// Map area in colour bands, 4 x 4 pixel cells, under a grid of 10 x 10.
void drawExampleBands(QPainter& p) {
  const QRect map = kMapArea;
  for (int y = map.top(); y < map.bottom(); y += 4)
    for (int x = map.left(); x < map.right(); x += 4)
      p.fillRect(x, y, 4, 4, bandColor(exampleKerma(x + 2, y + 2)));
  p.setPen(QColor(128, 128, 128));
  for (int k = 1; k < 10; ++k) {
    p.drawLine(map.left() + 34 * k, map.top(), map.left() + 34 * k, map.bottom());
    p.drawLine(map.left(), map.top() + 34 * k, map.right(), map.top() + 34 * k);
  }
  p.setPen(Qt::black);
  p.setBrush(Qt::NoBrush);
  p.drawRect(map);
}

// Phantom cross-section, focus below with the primary fan.
void drawExamplePhantom(QPainter& p) {
  const QPointF focus(kEntrance.x(), 395);
  p.setPen(QPen(QColor(255, 120, 0), 1));
  p.setBrush(QColor(255, 230, 160));
  QPolygonF fan;
  fan << focus << kEntrance - QPointF(20, 0) << kEntrance + QPointF(20, 0);
  p.drawPolygon(fan);
  p.setPen(Qt::black);
  p.setBrush(QColor(192, 255, 255));
  // 30 cm wide and 20 cm thick, with semicircular ends, on the entrance
  // surface.
  p.drawRoundedRect(QRectF(kEntrance.x() - 42, kEntrance.y() - 56, 84, 56), 28, 28);
  p.setBrush(Qt::black);
  p.drawEllipse(focus, 3, 3);
}

// Rays of the scattering angles, from the centre of the entrance surface
// to the map.
void drawExampleRays(QPainter& p) {
  p.setPen(QPen(QColor(0, 0, 160), 1, Qt::DashLine));
  for (int angle = kFirstRayAngle; angle <= kLastRayAngle; angle += kRayAngleStep) {
    const double a = angle * kDegree;
    const QPointF dir(std::sin(a), -std::cos(a));
    const double t = (kMapArea.left() - kEntrance.x()) / dir.x();
    p.drawLine(kEntrance, kEntrance + dir * t);
  }
}

// Axes and dimension marks.
void drawExampleAxes(QPainter& p) {
  const QRect map = kMapArea;
  p.setFont(platform::timesFont(10));
  p.setPen(QPen(Qt::black, 1.2));
  arrow(p, QPointF(kEntrance.x(), 405), QPointF(kEntrance.x(), 12));
  p.drawText(QPointF(56, 22), QStringLiteral("Y"));
  arrow(p, QPointF(10, kEntrance.y()), QPointF(150, kEntrance.y()));
  p.drawText(QPointF(140, 208), QStringLiteral("X"));
  arrow(p, QPointF(map.left(), 392), QPointF(map.right(), 392), true);
  const QRectF widthLabel(300, 384, 56, 16);
  p.fillRect(widthLabel, Qt::white);
  p.drawText(widthLabel, Qt::AlignCenter, QStringLiteral("100 cm"));
  arrow(p, QPointF(515, map.top()), QPointF(515, 200), true);
  p.save();
  p.translate(526, 120);
  p.rotate(90);
  p.drawText(QRectF(-30, -8, 60, 16), Qt::AlignCenter, QStringLiteral("50 cm"));
  p.restore();
}

// The phantom sketch, an oblique view: its size, and the section 30 cm
// wide and 20 cm thick with round ends, at its front and, moved by the
// 45 cm length, at its back; in pixels of the picture.
constexpr int kSketchWidth = 323, kSketchHeight = 214;
constexpr double kSketchScale = 4.2;       // pixels per cm across the section
constexpr QPointF kSketchFront(40, 178);   // bottom left of the front section
constexpr QPointF kSketchDepth(105, -92);  // oblique offset of the 45 cm length
constexpr double kSectionWidth = 30 * kSketchScale, kSectionHeight = 20 * kSketchScale;
constexpr double kSectionRadius = 10 * kSketchScale;

QPainterPath sketchSection(QPointF bottomLeft) {
  QPainterPath path;
  const QRectF box(bottomLeft.x(), bottomLeft.y() - kSectionHeight, kSectionWidth, kSectionHeight);
  path.addRoundedRect(box, kSectionRadius, kSectionRadius);
  return path;
}

// Back section, the body swept along the length and the front section.
void drawSketchBody(QPainter& p) {
  const QPointF front = kSketchFront, depth = kSketchDepth;
  const double w = kSectionWidth, h = kSectionHeight, r = kSectionRadius;
  p.setPen(QPen(Qt::black, 1.2));
  p.setBrush(QColor(220, 235, 255));
  p.drawPath(sketchSection(front + depth));
  // The body is bounded by the two silhouette lines where the round ends
  // turn away from the viewer.
  const double len = std::hypot(depth.x(), depth.y());
  const QPointF normal(-depth.y() / len, depth.x() / len);
  const QPointF upper = front + QPointF(r, -h / 2) - normal * r;
  const QPointF lower = front + QPointF(w - r, -h / 2) + normal * r;
  QPolygonF body;
  body << upper << upper + depth << lower + depth << lower;
  p.setPen(Qt::NoPen);
  p.drawPolygon(body);
  p.setPen(QPen(Qt::black, 1.2));
  p.drawLine(upper, upper + depth);
  p.drawLine(lower, lower + depth);
  p.setBrush(QColor(192, 255, 255));
  p.drawPath(sketchSection(front));
}

// A dimension: arrows from its middle out to both ends, and the number on
// white in the box.
void dimensionMark(QPainter& p, QPointF middle, QPointF end1, QPointF end2, const QRectF& box,
                   const QString& number) {
  arrow(p, middle, end1);
  arrow(p, middle, end2);
  p.fillRect(box, Qt::white);
  p.drawText(box, Qt::AlignCenter, number);
}

// 30 across the section, 20 for its thickness, 45 along the length, in cm.
void drawSketchDimensions(QPainter& p) {
  const QPointF front = kSketchFront;
  const double w = kSectionWidth, h = kSectionHeight;
  p.setFont(platform::timesFont(11));
  p.setPen(QPen(Qt::black, 1.1));  // QPicture drops some 1-pixel lines after text
  dimensionMark(p, front + QPointF(w / 2, 14), front + QPointF(0, 14), front + QPointF(w, 14),
                QRectF(front + QPointF(w / 2 - 10, 6), QSizeF(20, 16)), QStringLiteral("30"));
  dimensionMark(p, front + QPointF(-14, -h / 2), front + QPointF(-14, 0), front + QPointF(-14, -h),
                QRectF(front + QPointF(-30, -h / 2 - 8), QSizeF(24, 16)), QStringLiteral("20"));
  const QPointF a = front + QPointF(w + 12, 0), b = a + kSketchDepth, middle = (a + b) / 2;
  const QPointF labelAt = middle + QPointF(6, 0);  // beside the slanted line
  dimensionMark(p, middle, a, b, QRectF(labelAt + QPointF(-2, -8), QSizeF(22, 16)),
                QStringLiteral("45"));
  p.drawText(QRectF(270, 186, 40, 18), Qt::AlignCenter, QStringLiteral("cm"));
}

// The geometry drawing's painter and direction, with where its parts lie
// in the upright picture. The upside-down picture mirrors every position
// top to bottom; texts are placed at the mirrored spot but stay readable.
struct GeometryPage {
  static constexpr int kWidth = 466, kHeight = 621;  // pixels
  static constexpr double kAxisX = 200;              // the beam axis
  static constexpr double kEntranceY = 300;          // lower face of the phantom
  static constexpr double kPhantomThickness = 100;
  static constexpr double kUpperFaceY = kEntranceY - kPhantomThickness;
  static constexpr double kFocusY = 540;
  static constexpr double kPointsX = 400;  // the line of the measuring points

  QPainter& p;
  bool upsideDown;

  double y(double upright) const { return upsideDown ? kHeight - upright : upright; }
  QPointF at(double x, double upright) const { return QPointF(x, y(upright)); }
  QRectF rect(double x, double upright, double w, double h) const {
    return QRectF(QPointF(x, y(upright)), QPointF(x + w, y(upright + h))).normalized();
  }
  // Black text centred on (cx, cy).
  void text(double cx, double cy, const QString& s) const {
    p.setPen(Qt::black);
    p.drawText(QRectF(cx - 60, y(cy) - 10, 120, 20), Qt::AlignCenter, s);
  }
};

// X-ray tube with its focus.
void drawTube(const GeometryPage& g) {
  using G = GeometryPage;
  QPainter& p = g.p;
  p.setPen(Qt::black);
  p.setBrush(QColor(200, 200, 200));
  p.drawRoundedRect(g.rect(G::kAxisX - 70, G::kFocusY + 4, 140, 50), 14, 14);
  p.setBrush(QColor(150, 150, 150));
  p.drawRect(g.rect(G::kAxisX - 12, G::kFocusY, 24, 8));
  g.text(G::kAxisX, G::kFocusY + 30, QStringLiteral("X-ray tube"));
  p.setBrush(Qt::black);
  p.drawEllipse(g.at(G::kAxisX, G::kFocusY), 3, 3);
}

// Narrow fan from the focus into the phantom.
void drawFan(const GeometryPage& g) {
  using G = GeometryPage;
  QPainter& p = g.p;
  p.setPen(QPen(QColor(255, 140, 0), 1));
  p.setBrush(QColor(255, 235, 170));
  QPolygonF fan;
  fan << g.at(G::kAxisX, G::kFocusY) << g.at(G::kAxisX - 34, G::kUpperFaceY)
      << g.at(G::kAxisX + 34, G::kUpperFaceY);
  p.drawPolygon(fan);
}

// Phantom: hatched slab with rounded ends.
void drawPhantom(const GeometryPage& g) {
  using G = GeometryPage;
  QPainter& p = g.p;
  p.setPen(QPen(Qt::black, 1.5));
  p.setBrush(QBrush(QColor(90, 90, 90), g.upsideDown ? Qt::FDiagPattern : Qt::BDiagPattern));
  p.drawRoundedRect(g.rect(G::kAxisX - 150, G::kUpperFaceY, 300, G::kPhantomThickness), 50, 50);
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  p.drawRect(g.rect(G::kAxisX - 42, G::kEntranceY - 64, 84, 24));
  g.text(G::kAxisX, G::kEntranceY - 52, QStringLiteral("Phantom"));
}

// Beam axis from the focus through the phantom, at 0 degrees.
void drawBeamAxis(const GeometryPage& g) {
  using G = GeometryPage;
  QPainter& p = g.p;
  p.setPen(QPen(Qt::black, 1.5));
  arrow(p, g.at(G::kAxisX, G::kFocusY - 6), g.at(G::kAxisX, 40));
  g.text(G::kAxisX, 28, QStringLiteral("0°"));
  g.text(G::kAxisX - 62, 130, QStringLiteral("Beam axis"));
}

// FSD from the focus to the entrance surface.
void drawFsd(const GeometryPage& g) {
  using G = GeometryPage;
  QPainter& p = g.p;
  const double x = G::kAxisX - 100;
  const double middle = (G::kEntranceY + G::kFocusY) / 2;
  p.setPen(QPen(Qt::black, 1.1));  // QPicture drops some 1-pixel lines after text
  p.drawLine(g.at(G::kAxisX - 110, G::kEntranceY), g.at(G::kAxisX - 80, G::kEntranceY));
  p.drawLine(g.at(G::kAxisX - 110, G::kFocusY), g.at(G::kAxisX - 14, G::kFocusY));
  arrow(p, g.at(x, G::kEntranceY + 40), g.at(x, G::kEntranceY));
  arrow(p, g.at(x, G::kFocusY - 40), g.at(x, G::kFocusY));
  p.drawLine(g.at(x, G::kEntranceY + 40), g.at(x, G::kFocusY - 40));
  p.fillRect(g.rect(x - 20, middle - 10, 40, 20), Qt::white);
  g.text(x, middle, QStringLiteral("FSD"));
}

// Seven rays to the measuring points on a dashed vertical line.
void drawMeasuringPoints(const GeometryPage& g) {
  using G = GeometryPage;
  QPainter& p = g.p;
  p.setPen(QPen(QColor(128, 128, 128), 1, Qt::DashLine));
  p.drawLine(g.at(G::kPointsX, 40), g.at(G::kPointsX, 580));
  for (int angle = kFirstRayAngle; angle <= kLastRayAngle; angle += kRayAngleStep) {
    const double a = angle * kDegree;
    const double y = G::kEntranceY - (G::kPointsX - G::kAxisX) / std::tan(a);
    p.setPen(QPen(QColor(0, 0, 200), 1));
    p.drawLine(g.at(G::kAxisX, G::kEntranceY), g.at(G::kPointsX, y));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 0, 0));
    p.drawEllipse(g.at(G::kPointsX, y), 5, 5);
    g.text(G::kPointsX + 36, y, QStringLiteral("%1°").arg(angle));
  }
  g.text(300, G::kEntranceY + 12, QStringLiteral("100 cm"));
}

}  // namespace

QPicture exampleMap() {
  return picturedOnWhite(kExampleWidth, kExampleHeight, [](QPainter& p) {
    drawExampleBands(p);
    drawExamplePhantom(p);
    drawExampleRays(p);
    drawExampleAxes(p);
  });
}

QPicture puppy() {
  QPicture pic;
  QPainter p(&pic);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor fur(196, 140, 80), dark(110, 70, 30);
  p.setPen(dark);
  p.setBrush(dark);
  p.drawEllipse(QRectF(3, 6, 9, 16));  // ears
  p.drawEllipse(QRectF(20, 6, 9, 16));
  p.setBrush(fur);
  p.drawEllipse(QRectF(7, 5, 18, 20));  // head
  p.setBrush(QColor(240, 220, 190));
  p.drawEllipse(QRectF(11, 15, 10, 9));  // muzzle
  p.setBrush(Qt::black);
  p.setPen(Qt::NoPen);
  p.drawEllipse(QRectF(11, 11, 3, 3));  // eyes
  p.drawEllipse(QRectF(18, 11, 3, 3));
  p.drawEllipse(QRectF(14.5, 16, 3, 2.5));  // nose
  p.setBrush(QColor(230, 80, 100));
  p.drawEllipse(QRectF(14.5, 21, 3, 4));  // tongue
  return pic;
}

QPicture memoNote() {
  QPicture pic;
  QPainter p(&pic);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QColor(120, 120, 60));
  p.setBrush(QColor(255, 255, 170));
  p.drawRect(QRectF(4, 3, 20, 26));
  p.setPen(QColor(80, 120, 200));
  for (int k = 0; k < 5; ++k) p.drawLine(QPointF(7, 9 + 4 * k), QPointF(21, 9 + 4 * k));
  // Pencil across the corner.
  p.setPen(QColor(90, 60, 0));
  p.setBrush(QColor(255, 200, 0));
  QPolygonF pencil;
  pencil << QPointF(17, 25) << QPointF(28, 10) << QPointF(31, 12) << QPointF(20, 27);
  p.drawPolygon(pencil);
  p.setBrush(Qt::black);
  QPolygonF tip;
  tip << QPointF(17, 25) << QPointF(20, 27) << QPointF(16.5, 29);
  p.drawPolygon(tip);
  return pic;
}

QPicture pennant() {
  QPicture pic;
  QPainter p(&pic);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(90, 60, 30), 2));
  p.drawLine(QPointF(6, 3), QPointF(6, 30));
  p.setPen(QColor(160, 0, 0));
  p.setBrush(QColor(220, 20, 40));
  QPolygonF flag;
  flag << QPointF(7, 4) << QPointF(29, 10) << QPointF(7, 17);
  p.drawPolygon(flag);
  p.setPen(Qt::white);
  p.drawLine(QPointF(10, 10.5), QPointF(20, 10.5));
  return pic;
}

QPicture flower() {
  QPicture pic;
  QPainter p(&pic);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(0, 130, 0), 2));
  p.drawLine(QPointF(16, 18), QPointF(16, 31));
  p.setBrush(QColor(60, 180, 60));
  p.setPen(Qt::NoPen);
  p.drawEllipse(QRectF(17, 23, 8, 4));
  p.setBrush(QColor(255, 110, 170));
  for (int k = 0; k < 6; ++k) {
    const double a = k * 60 * kDegree;
    p.drawEllipse(QPointF(16 + 7 * std::cos(a), 11 + 7 * std::sin(a)), 5, 5);
  }
  p.setBrush(QColor(255, 220, 0));
  p.drawEllipse(QPointF(16, 11), 4, 4);
  return pic;
}

QPicture geometry(bool upsideDown) {
  return picturedOnWhite(GeometryPage::kWidth, GeometryPage::kHeight, [upsideDown](QPainter& p) {
    p.setFont(platform::timesFont(12));
    const GeometryPage page{p, upsideDown};
    drawTube(page);
    drawFan(page);
    drawPhantom(page);
    drawBeamAxis(page);
    drawFsd(page);
    drawMeasuringPoints(page);
  });
}

QPicture phantomSketch() {
  return picturedOnWhite(kSketchWidth, kSketchHeight, [](QPainter& p) {
    drawSketchBody(p);
    drawSketchDimensions(p);
  });
}

QIcon spectrumIcon() {
  QPixmap pix(32, 32);
  pix.fill(Qt::white);
  QPainter p(&pix);
  p.setPen(QColor(128, 128, 128));
  p.drawRect(2, 2, 27, 27);
  p.setPen(QPen(QColor(255, 0, 0), 2));
  QPolygonF curve;
  for (int x = 3; x <= 28; ++x) {
    const double e = (x - 3) / 25.0;
    curve << QPointF(x, 28 - 24 * std::sin(M_PI * std::pow(e, 0.6)) * (1 - 0.3 * e));
  }
  p.drawPolyline(curve);
  return QIcon(pix);
}

QIcon downArrow() {
  // A black arrowhead pointing down with a grey shadow.
  QPixmap pix(32, 32);
  pix.fill(Qt::transparent);
  QPainter p(&pix);
  p.setRenderHint(QPainter::Antialiasing);
  const QPolygonF head({QPointF(6, 8), QPointF(26, 8), QPointF(16, 26)});
  p.setPen(Qt::NoPen);
  p.setBrush(platform::kGrey);
  p.drawPolygon(head.translated(2, 2));
  p.setBrush(platform::kBlack);
  p.drawPolygon(head);
  return QIcon(pix);
}

}  // namespace gui::pictures
