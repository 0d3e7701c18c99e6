/*
 * Paints a picture box in layers: the back colour, an optional two-pixel border, then inside it
 * the stored QPicture, the persistent ARGB image and the elements in the order they were added.
 * Each drawing call maps user units to pixels through the scale, paints into the image at once,
 * appends a DrawOp to the record and moves the current position; cls wipes the image and the
 * record together. Elements hold a reference to their box and ask it to repaint on every change.
 * ensureImage keeps the image at the inner size and copies the old contents to the top left when
 * that size changes.
 */
#include "platform/picture_box.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace platform {

// ---- elements -------------------------------------------------------------

void Element::setVisible(bool visible) {
  visible_ = visible;
  changed();
}

// Every element setter ends here, so any change repaints the whole box.
void Element::changed() { box_.elementChanged(); }

void LineElement::setPoints(double x1, double y1, double x2, double y2) {
  x1_ = x1;
  y1_ = y1;
  x2_ = x2;
  y2_ = y2;
  changed();
}

void LineElement::paint(QPainter& painter) const {
  QPen pen(color_);
  pen.setWidth(width_);
  pen.setCapStyle(width_ > 1 ? Qt::RoundCap : Qt::SquareCap);
  painter.setPen(pen);
  painter.drawLine(box_.toPixel(x1_, y1_), box_.toPixel(x2_, y2_));
}

void BoxedElement::setGeometry(double left, double top, double width, double height) {
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  changed();
}

QRectF BoxedElement::pixelRect() const {
  const QPointF corner = box_.toPixel(left_, top_);
  // Only the corner goes through toPixel; the size uses the positive per-unit factors, so the
  // height runs down the screen even when the scale's y runs upward.
  return {corner, QSizeF(width_ * box_.pixelsPerUnitX(), height_ * box_.pixelsPerUnitY())};
}

void ShapeElement::paint(QPainter& painter) const {
  QRectF r = pixelRect();
  if (kind_ == Kind::Circle) {
    // The circle is the largest one centred in the box: a 40x20 pixel box gives d = 20, a 20x20
    // square at the box's centre.
    const double d = std::min(r.width(), r.height());
    r = QRectF(r.center().x() - d / 2, r.center().y() - d / 2, d, d);
  }
  painter.setPen(borderVisible_ ? QPen(border_) : QPen(Qt::NoPen));
  painter.setBrush(filled_ ? QBrush(fill_) : QBrush(Qt::NoBrush));
  if (kind_ == Kind::Circle)
    painter.drawEllipse(r);
  else
    painter.drawRect(r.adjusted(0, 0, -1, -1));
}

void LabelElement::paint(QPainter& painter) const {
  const QRectF r = pixelRect();
  if (opaque_) painter.fillRect(r, background_);
  if (bordered_) {
    painter.setPen(QColor(0, 0, 0));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(r.adjusted(0, 0, -1, -1));
  }
  // Uses the box's widget font until setFont has been called on the label.
  painter.setFont(hasFont_ ? font_ : box_.font());
  painter.setPen(color_);
  const int wrap = wordWrap_ ? Qt::TextWordWrap : 0;
  // TextDontClip lets the text run past the element's rectangle; the painter's clip to the inner
  // area still applies.
  painter.drawText(r, static_cast<int>(alignment_) | Qt::TextDontClip | wrap, text_);
}

// ---- picture box ------------------------------------------------------------

PictureBox::PictureBox(QWidget* parent, const QString& name) : QWidget(parent) {
  if (!name.isEmpty()) setObjectName(name);
  setMouseTracking(true);
  // paintEvent fills the whole widget with the back colour itself, so Qt need not erase it first.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureBox::setBackColor(const QColor& c) {
  back_ = c;
  update();
}

void PictureBox::setBorder(bool bordered) {
  bordered_ = bordered;
  // The border changes the inner size, so the image is resized now rather than at the next paint.
  ensureImage();
  update();
}

void PictureBox::setStoredPicture(const QPicture& picture) {
  stored_ = picture;
  update();
}

QSize PictureBox::innerSize() const {
  const int b = borderWidth();
  // Clamped at zero, so a box smaller than its border gets an empty inner area.
  return {std::max(0, width() - 2 * b), std::max(0, height() - 2 * b)};
}

void PictureBox::setScale(double left, double top, double right, double bottom) {
  left_ = left;
  top_ = top;
  right_ = right;
  bottom_ = bottom;
  scaled_ = true;
  update();
}

double PictureBox::pixelsPerUnitX() const {
  // Without a scale, or with a zero-width one, one unit is one pixel.
  if (!scaled_ || right_ == left_) return 1.0;
  return innerSize().width() / std::abs(right_ - left_);
}

double PictureBox::pixelsPerUnitY() const {
  if (!scaled_ || bottom_ == top_) return 1.0;
  return innerSize().height() / std::abs(bottom_ - top_);
}

QPointF PictureBox::toPixel(double x, double y) const {
  // A linear map from the scale's corners to the inner area: scale (0, 100, 10, 0) on a 200x100
  // area turns (5, 25) into x = 5/10*200 = 100 and y = (25-100)/(0-100)*100 = 75.
  if (!scaled_) return {x, y};
  const QSize inner = innerSize();
  return {(x - left_) / (right_ - left_) * inner.width(),
          (y - top_) / (bottom_ - top_) * inner.height()};
}

// The inverse of toPixel, taking the pixel relative to the inner area's top left.
QPointF PictureBox::toUser(QPointF pixel) const {
  if (!scaled_) return pixel;
  const QSize inner = innerSize();
  return {left_ + pixel.x() / inner.width() * (right_ - left_),
          top_ + pixel.y() / inner.height() * (bottom_ - top_)};
}

// The pixel rectangle holding both corner pixels, whichever way the scale
// runs (QRect::normalized would leave a box one pixel high, or with its
// corners the wrong way round, one pixel short).
static QRect cornerRect(QPoint a, QPoint b) {
  return {QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
          QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y()))};
}

QPoint PictureBox::pixelCorner(double x, double y) const {
  const QPointF p = toPixel(x, y);
  // Rounded to the nearest whole pixel, with halves rounded away from zero.
  return {static_cast<int>(std::lround(p.x())), static_cast<int>(std::lround(p.y()))};
}

void PictureBox::ensureImage() {
  const QSize inner = innerSize();
  // Returns early when the size already matches, because this runs before every drawing call and
  // every paint.
  if (image_.size() == inner) return;
  QImage fresh(inner, QImage::Format_ARGB32_Premultiplied);
  // Areas not drawn on stay transparent, so the back colour and the stored picture show through.
  fresh.fill(Qt::transparent);
  if (!image_.isNull()) {
    QPainter p(&fresh);
    p.drawImage(0, 0, image_);
  }
  image_ = fresh;
}

void PictureBox::cls() {
  ensureImage();
  image_.fill(Qt::transparent);
  record_.clear();
  // The current position returns to (0, 0) in user units, not to the scale's top left corner.
  curX_ = 0;
  curY_ = 0;
  update();
}

void PictureBox::line(double x1, double y1, double x2, double y2, const QColor& color) {
  ensureImage();
  {
    QPainter p(&image_);
    QPen pen(color);
    pen.setWidth(drawWidth_);
    // Round ends join the risers and treads of a step plot without gaps.
    pen.setCapStyle(drawWidth_ > 1 ? Qt::RoundCap : Qt::SquareCap);
    p.setPen(pen);
    const QPoint a = pixelCorner(x1, y1);
    const QPoint b = pixelCorner(x2, y2);
    p.drawLine(a, b);
  }
  // The record keeps user units and the draw width in force at the time of the call, not pixels.
  record_.push_back({DrawOp::Kind::Line, x1, y1, x2, y2, color, drawWidth_, {}});
  curX_ = x2;
  curY_ = y2;
  update();
}

void PictureBox::lineTo(double x, double y, const QColor& color) {
  line(curX_, curY_, x, y, color);
}

void PictureBox::box(double x1, double y1, double x2, double y2, const QColor& color) {
  ensureImage();
  {
    QPainter p(&image_);
    QPen pen(color);
    pen.setWidth(drawWidth_);
    pen.setJoinStyle(Qt::MiterJoin);
    p.setPen(pen);
    p.drawRect(cornerRect(pixelCorner(x1, y1), pixelCorner(x2, y2)));
  }
  record_.push_back({DrawOp::Kind::Box, x1, y1, x2, y2, color, drawWidth_, {}});
  curX_ = x2;
  curY_ = y2;
  update();
}

void PictureBox::filledBox(double x1, double y1, double x2, double y2, const QColor& color) {
  ensureImage();
  {
    QPainter p(&image_);
    // The box covers its edges: both corner pixels belong to it.
    p.fillRect(cornerRect(pixelCorner(x1, y1), pixelCorner(x2, y2)), color);
  }
  record_.push_back({DrawOp::Kind::FilledBox, x1, y1, x2, y2, color, drawWidth_, {}});
  curX_ = x2;
  curY_ = y2;
  update();
}

void PictureBox::point(double x, double y, const QColor& color) {
  ensureImage();
  {
    QPainter p(&image_);
    const QPoint c = pixelCorner(x, y);
    // The dot is drawWidth pixels square around the point: width 3 gives half 1 and covers
    // c-1..c+1; width 4 covers c-2..c+1, one pixel more up and to the left.
    const int half = drawWidth_ / 2;
    p.fillRect(QRect(c.x() - half, c.y() - half, drawWidth_, drawWidth_), color);
  }
  record_.push_back({DrawOp::Kind::Point, x, y, x, y, color, drawWidth_, {}});
  curX_ = x;
  curY_ = y;
  update();
}

void PictureBox::text(double x, double y, const QString& text) {
  ensureImage();
  int lineHeight = 0;
  {
    QPainter p(&image_);
    p.setFont(font());
    p.setPen(fore_);
    const QFontMetrics metrics(font());
    lineHeight = metrics.height();
    const QPoint c = pixelCorner(x, y);
    // The corner pixel is the top of the text, but drawText takes the baseline, so the ascent is
    // added.
    p.drawText(QPoint(c.x(), c.y() + metrics.ascent()), text);
  }
  record_.push_back({DrawOp::Kind::Text, x, y, x, y, fore_, drawWidth_, text});
  // Like a printed line: the next text goes under this one at the left edge.
  curX_ = scaled_ ? left_ : 0;
  // One line height in user units: a 16-pixel line at 4 pixels per unit is 4 units, taken as
  // negative when the scale's y runs upward so the position still moves down the screen.
  const double unitsDown = lineHeight / pixelsPerUnitY();
  curY_ = y + (scaled_ && bottom_ < top_ ? -unitsDown : unitsDown);
  update();
}

LineElement& PictureBox::addLine(const QString& name) {
  auto e = std::make_unique<LineElement>(*this, name);
  auto& ref = *e;
  // The box owns the element; the returned reference keeps its address when the vector grows,
  // because only the unique_ptr moves.
  elements_.push_back(std::move(e));
  update();
  return ref;
}

ShapeElement& PictureBox::addShape(const QString& name) {
  auto e = std::make_unique<ShapeElement>(*this, name);
  auto& ref = *e;
  elements_.push_back(std::move(e));
  update();
  return ref;
}

LabelElement& PictureBox::addLabel(const QString& name) {
  auto e = std::make_unique<LabelElement>(*this, name);
  auto& ref = *e;
  elements_.push_back(std::move(e));
  update();
  return ref;
}

Element* PictureBox::element(const QString& name) const {
  for (const auto& e : elements_)
    if (e->name() == name) return e.get();
  return nullptr;
}

void PictureBox::paintEvent(QPaintEvent*) {
  ensureImage();
  QPainter p(this);
  p.fillRect(rect(), back_);
  const int b = borderWidth();
  if (bordered_) {
    p.setPen(QColor(128, 128, 128));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    p.setPen(QColor(64, 64, 64));
    p.drawRect(rect().adjusted(1, 1, -2, -2));
  }
  // From here on, drawing is in inner-area pixels and clipped to inside the border.
  p.translate(b, b);
  p.setClipRect(QRect(QPoint(0, 0), innerSize()));
  if (!stored_.isNull()) p.drawPicture(0, 0, stored_);
  p.drawImage(0, 0, image_);
  for (const auto& e : elements_)
    if (e->isVisible()) e->paint(p);
}

void PictureBox::resizeEvent(QResizeEvent*) { ensureImage(); }

void PictureBox::mouseMoveEvent(QMouseEvent* event) {
  const int b = borderWidth();
  // The pointer is taken relative to the inner area before it is mapped back to user units.
  const QPointF user = toUser(event->position() - QPointF(b, b));
  emit mouseMoved(event->buttons(), event->modifiers(), user.x(), user.y());
}

}  // namespace platform
