#include "platform/units.h"

namespace platform {

QColor paletteColor(int code) {
  switch (code) {
    case 8: return {128, 128, 128};
    case 9: return {0, 0, 255};
    case 10: return {0, 255, 0};
    case 12: return {255, 0, 0};
    default: return {0, 0, 0};
  }
}

}  // namespace platform
