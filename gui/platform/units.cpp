/*
 * Maps drawing palette codes to colours; any code but 8, 9, 10 or 12 gives black.
 */
#include "platform/units.h"

namespace platform {

QColor paletteColor(int code) {
  switch (code) {
    case 8:
      return kGrey;
    case 9:
      return kBlue;
    case 10:
      return kGreen;
    case 12:
      return kRed;
    default:
      return kBlack;
  }
}

}  // namespace platform
