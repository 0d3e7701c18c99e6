/*
 * Builds each fixed choice list afresh on each call: seven scattering angles in 15-degree steps
 * with 90 shown, and lead-glasses thicknesses with 0 shown.
 */
#include "model/choice_lists.h"

namespace gui {

ChoiceList scatteringAngleChoices() {
  return {{QStringLiteral("45"), QStringLiteral("60"), QStringLiteral("75"), QStringLiteral("90"),
           QStringLiteral("105"), QStringLiteral("120"), QStringLiteral("135")},
          QStringLiteral("90")};
}

ChoiceList glassesChoices() {
  // The trailing QString() is the empty item the glasses list ends with.
  return {{QStringLiteral("0"), QStringLiteral("0.07"), QStringLiteral("0.83"),
           QStringLiteral("0.87"), QString()},
          QStringLiteral("0")};
}

}  // namespace gui
