/*
 * Records the program's fixed pictures on QPicture: each function opens a painter on a new
 * picture, draws a white background, an outline or text, and returns it; spectrumIcon is a plain
 * white 32 by 32 pixmap.
 */
#include "pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace gui::pictures {

QPicture exampleMap() {
  QPicture pic;
  QPainter p(&pic);
  p.fillRect(0, 0, 533, 415, Qt::white);
  return pic;
}

QPicture puppy() { QPicture pic; QPainter p(&pic); p.drawEllipse(4, 4, 24, 24); return pic; }
QPicture memoNote() { QPicture pic; QPainter p(&pic); p.drawRect(4, 4, 24, 24); return pic; }
QPicture pennant() { QPicture pic; QPainter p(&pic); p.drawLine(4, 4, 4, 28); return pic; }
QPicture flower() { QPicture pic; QPainter p(&pic); p.drawEllipse(8, 8, 16, 16); return pic; }

QPicture geometry(bool upsideDown) {
  QPicture pic;
  QPainter p(&pic);
  p.fillRect(0, 0, 466, 621, Qt::white);
  // upsideDown moves the label from the top to the bottom of the 621-high picture.
  p.drawText(20, upsideDown ? 600 : 20, QStringLiteral("Beam axis"));
  return pic;
}

QPicture phantomSketch() {
  QPicture pic;
  QPainter p(&pic);
  p.drawRect(20, 20, 280, 170);
  return pic;
}

QIcon spectrumIcon() {
  QPixmap pix(32, 32);
  pix.fill(Qt::white);
  return QIcon(pix);
}

}  // namespace gui::pictures
