#pragma once
// The map window's own pictures, drawn in code: its window icon and the
// small dog in its corner.
#include <QIcon>
#include <QPicture>

namespace gui::pictures {

QIcon mapWindowIcon();  // a yellow pencil over a green note pad
QPicture orangeDog();   // 32 x 32

}  // namespace gui::pictures
