#pragma once
// Positions and sizes given in twips, and the 16-colour palette codes the
// drawings use.
#include <QColor>
#include <QPoint>
#include <QRect>
#include <QSize>

namespace platform {

inline constexpr int kTwipsPerPixel = 15;  // twips per pixel at 96 dots per inch

constexpr int twipsToPixels(int twips) {
  return (twips + (twips >= 0 ? kTwipsPerPixel / 2 : -kTwipsPerPixel / 2)) / kTwipsPerPixel;
}
inline QPoint twipsPoint(int left, int top) { return {twipsToPixels(left), twipsToPixels(top)}; }
inline QSize twipsSize(int width, int height) {
  return {twipsToPixels(width), twipsToPixels(height)};
}
inline QRect twipsRect(int left, int top, int width, int height) {
  return {twipsPoint(left, top), twipsSize(width, height)};
}

// Palette codes of the drawings: 0 black, 8 grey, 9 blue, 10 green, 12 red.
QColor paletteColor(int code);

inline const QColor kBlack{0, 0, 0};
inline const QColor kWhite{255, 255, 255};
inline const QColor kGrey{128, 128, 128};
inline const QColor kBlue{0, 0, 255};
inline const QColor kGreen{0, 255, 0};
inline const QColor kRed{255, 0, 0};
inline const QColor kYellow{255, 255, 0};
inline const QColor kLightYellow{255, 255, 192};  // button faces, output boxes
inline const QColor kLightCyan{192, 255, 255};    // panels
inline const QColor kLightGreen{192, 255, 192};   // reference-data panel

}  // namespace platform
