/*
 * Draws the map window's two pictures with QPainter: a 32 x 32 window icon painted into a
 * transparent pixmap and wrapped in a QIcon, and a small dog recorded into a QPicture. Both turn
 * on antialiasing and paint shapes back to front, so later shapes cover earlier ones.
 */
#include "pictures/map_pictures.h"

#include <QPainter>
#include <QPixmap>
#include <QPolygonF>

namespace gui::pictures {

QIcon mapWindowIcon() {
  QPixmap pix(32, 32);
  pix.fill(Qt::transparent);
  QPainter p(&pix);
  p.setRenderHint(QPainter::Antialiasing);
  // Note pad with its ruled lines and binding.
  p.setPen(QColor(0, 100, 0));
  p.setBrush(QColor(120, 210, 120));
  p.drawRect(QRectF(3.5, 4.5, 20, 25));
  p.setBrush(QColor(0, 120, 0));
  // The dark binding strip is drawn after the pad so it covers the pad's top edge: it spans y 2.5
  // to 6.5, and the pad starts at 4.5.
  p.drawRect(QRectF(3.5, 2.5, 20, 4));
  p.setPen(QColor(230, 255, 230));
  for (int k = 0; k < 5; ++k) p.drawLine(QPointF(6, 11 + 4 * k), QPointF(21, 11 + 4 * k));
  // Pencil lying across it.
  p.setPen(QColor(110, 80, 0));
  p.setBrush(QColor(255, 220, 0));
  QPolygonF body;
  body << QPointF(12, 27) << QPointF(27, 8) << QPointF(31, 11) << QPointF(16, 30);
  p.drawPolygon(body);
  p.setBrush(QColor(240, 200, 150));
  QPolygonF wood;
  // The wood triangle shares the body's edge from (12, 27) to (16, 30) and comes to a point at
  // (10, 31.5), which the lead triangle reuses as its tip.
  wood << QPointF(12, 27) << QPointF(16, 30) << QPointF(10, 31.5);
  p.drawPolygon(wood);
  p.setBrush(QColor(40, 40, 40));
  p.setPen(Qt::NoPen);
  QPolygonF lead;
  lead << QPointF(10.2, 30.2) << QPointF(11.6, 31.1) << QPointF(10, 31.5);
  p.drawPolygon(lead);
  return QIcon(pix);
}

QPicture orangeDog() {
  QPicture pic;
  QPainter p(&pic);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor fur(245, 150, 40), dark(170, 85, 10);
  p.setPen(dark);
  p.setBrush(fur);
  p.drawEllipse(QRectF(7, 15, 18, 11));  // body
  p.drawRect(QRectF(9, 23, 3, 7));       // legs
  p.drawRect(QRectF(20, 23, 3, 7));
  QPolygonF tail;
  tail << QPointF(24, 18) << QPointF(30, 12) << QPointF(29, 17);
  p.drawPolygon(tail);
  p.drawEllipse(QRectF(2, 6, 13, 12));  // head
  p.setBrush(dark);
  p.drawEllipse(QRectF(2, 4, 5, 8));  // ears
  p.drawEllipse(QRectF(10, 4, 5, 8));
  // The pen is off, so the eyes and nose are solid black with no outline.
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::black);
  p.drawEllipse(QRectF(5, 10, 2, 2));  // eyes
  p.drawEllipse(QRectF(10, 10, 2, 2));
  p.drawEllipse(QRectF(7, 13, 3, 2));  // nose
  return pic;
}

}  // namespace gui::pictures
