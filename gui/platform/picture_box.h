#pragma once
// A picture box: a user coordinate scale (y may run upward), a persistent
// picture that keeps what was drawn until cls(), drawing with a current
// position and a line width in pixels, a record of every drawing call in
// user units for tests, and line / shape / label elements placed over the
// picture in user units and moved by code.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPicture>
#include <QPointF>
#include <QString>
#include <QWidget>
#include <memory>
#include <vector>

namespace platform {

class PictureBox;

// One drawing call as it was made, in user units.
struct DrawOp {
  enum class Kind { Line, Box, FilledBox, Point, Text };
  Kind kind = Kind::Line;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // Point and Text use x1, y1
  QColor color;
  int width = 1;  // pixels
  QString text;
};

// Elements lie above the persistent picture in the order they were added.
class Element {
 public:
  Element(PictureBox& box, QString name) : box_(box), name_(std::move(name)) {}
  virtual ~Element() = default;
  const QString& name() const { return name_; }
  bool isVisible() const { return visible_; }
  void setVisible(bool visible);
  virtual void paint(QPainter& painter) const = 0;

 protected:
  void changed();
  PictureBox& box_;

 private:
  QString name_;
  bool visible_ = true;
};

class LineElement : public Element {
 public:
  using Element::Element;
  void setPoints(double x1, double y1, double x2, double y2);
  void setX1(double v) {
    x1_ = v;
    changed();
  }
  void setY1(double v) {
    y1_ = v;
    changed();
  }
  void setX2(double v) {
    x2_ = v;
    changed();
  }
  void setY2(double v) {
    y2_ = v;
    changed();
  }
  void setColor(const QColor& c) {
    color_ = c;
    changed();
  }
  void setWidth(int pixels) {
    width_ = pixels;
    changed();
  }
  double x1() const { return x1_; }
  double y1() const { return y1_; }
  double x2() const { return x2_; }
  double y2() const { return y2_; }
  QColor color() const { return color_; }
  int width() const { return width_; }
  void paint(QPainter& painter) const override;

 private:
  double x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0;
  QColor color_{0, 0, 0};
  int width_ = 1;
};

// Placed by left, top, width and height in user units; the height runs
// down the screen whichever way the scale's y runs.
class BoxedElement : public Element {
 public:
  using Element::Element;
  void setGeometry(double left, double top, double width, double height);
  void setLeft(double v) {
    left_ = v;
    changed();
  }
  void setTop(double v) {
    top_ = v;
    changed();
  }
  double left() const { return left_; }
  double top() const { return top_; }
  double width() const { return width_; }
  double height() const { return height_; }
  QRectF pixelRect() const;

 private:
  double left_ = 0, top_ = 0, width_ = 0, height_ = 0;
};

class ShapeElement : public BoxedElement {
 public:
  enum class Kind { Rectangle, Circle };
  using BoxedElement::BoxedElement;
  void setKind(Kind k) {
    kind_ = k;
    changed();
  }
  void setBorderColor(const QColor& c) {
    border_ = c;
    changed();
  }
  void setBorderVisible(bool v) {
    borderVisible_ = v;
    changed();
  }
  void setFill(const QColor& c) {
    fill_ = c;
    filled_ = true;
    changed();
  }
  void setTransparentFill() {
    filled_ = false;
    changed();
  }
  Kind kind() const { return kind_; }
  bool isFilled() const { return filled_; }
  QColor fill() const { return fill_; }
  void paint(QPainter& painter) const override;

 private:
  Kind kind_ = Kind::Rectangle;
  QColor border_{0, 0, 0};
  bool borderVisible_ = true;
  QColor fill_{255, 255, 255};
  bool filled_ = false;
};

class LabelElement : public BoxedElement {
 public:
  using BoxedElement::BoxedElement;
  void setText(const QString& t) {
    text_ = t;
    changed();
  }
  void setFont(const QFont& f) {
    font_ = f;
    hasFont_ = true;
    changed();
  }
  void setColor(const QColor& c) {
    color_ = c;
    changed();
  }
  void setBackground(const QColor& c) {
    background_ = c;
    opaque_ = true;
    changed();
  }
  void setAlignment(Qt::Alignment a) {
    alignment_ = a;
    changed();
  }
  void setBorderVisible(bool v) {
    bordered_ = v;
    changed();
  }  // a thin black frame
  bool isBorderVisible() const { return bordered_; }
  void setWordWrap(bool v) {
    wordWrap_ = v;
    changed();
  }  // breaks lines at blanks to fit the width
  const QString& text() const { return text_; }
  void paint(QPainter& painter) const override;

 private:
  QString text_;
  QFont font_;
  bool hasFont_ = false;
  QColor color_{0, 0, 0};
  QColor background_{255, 255, 255};
  bool opaque_ = false;  // transparent unless a background is set
  bool bordered_ = false;
  bool wordWrap_ = false;
  Qt::Alignment alignment_ = Qt::AlignLeft | Qt::AlignTop;
};

class PictureBox : public QWidget {
  Q_OBJECT
 public:
  explicit PictureBox(QWidget* parent = nullptr, const QString& name = {});

  // ---- appearance
  void setBackColor(const QColor& c);
  QColor backColor() const { return back_; }
  void setForeColor(const QColor& c) { fore_ = c; }
  void setBorder(bool bordered);
  // A stored vector picture shown under the persistent drawing.
  void setStoredPicture(const QPicture& picture);
  bool hasStoredPicture() const { return !stored_.isNull(); }

  // ---- scale: the user coordinates of the inner area's top left and
  // bottom right corners; bottom < top makes y run upward.
  void setScale(double left, double top, double right, double bottom);
  QPointF toPixel(double x, double y) const;
  QPointF toUser(QPointF pixel) const;
  double pixelsPerUnitX() const;
  double pixelsPerUnitY() const;  // always positive
  QSize innerSize() const;

  // ---- persistent drawing
  void cls();  // clears the drawing and its record; current position (0, 0)
  void setDrawWidth(int pixels) { drawWidth_ = pixels < 1 ? 1 : pixels; }
  int drawWidth() const { return drawWidth_; }
  void line(double x1, double y1, double x2, double y2, const QColor& color);
  void lineTo(double x, double y, const QColor& color);  // from the current position
  void box(double x1, double y1, double x2, double y2, const QColor& color);
  void filledBox(double x1, double y1, double x2, double y2, const QColor& color);
  void point(double x, double y, const QColor& color);
  // Text with its top left corner at (x, y), in the box's font and fore colour.
  void text(double x, double y, const QString& text);
  double currentX() const { return curX_; }
  double currentY() const { return curY_; }

  const std::vector<DrawOp>& record() const { return record_; }
  const QImage& image() const { return image_; }

  // ---- elements (owned by the box, found by name)
  LineElement& addLine(const QString& name);
  ShapeElement& addShape(const QString& name);
  LabelElement& addLabel(const QString& name);
  Element* element(const QString& name) const;
  template <class E>
  E& elementAs(const QString& name) const {
    return dynamic_cast<E&>(*element(name));
  }
  void elementChanged() { update(); }

 signals:
  // The pointer's position in user units.
  void mouseMoved(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, double x, double y);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  int borderWidth() const { return bordered_ ? 2 : 0; }
  QPoint pixelCorner(double x, double y) const;
  void ensureImage();

  QColor back_{255, 255, 255};
  QColor fore_{0, 0, 0};
  bool bordered_ = false;
  QPicture stored_;
  double left_ = 0, top_ = 0, right_ = 0, bottom_ = 0;
  bool scaled_ = false;
  QImage image_;
  int drawWidth_ = 1;
  double curX_ = 0, curY_ = 0;
  std::vector<DrawOp> record_;
  std::vector<std::unique_ptr<Element>> elements_;
};

}  // namespace platform
