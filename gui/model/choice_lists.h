#pragma once
// The fixed lists the windows offer: scattering angles in the results
// windows, lead-glasses thicknesses in the eye-lens window.
#include <QString>
#include <QStringList>

namespace gui {

struct ChoiceList {
  QStringList items;
  QString shown;  // the item shown when the list is filled
};

ChoiceList scatteringAngleChoices();  // 45 .. 135 degrees, 90 shown
ChoiceList glassesChoices();          // mm Pb, 0 shown; the last item is empty

}  // namespace gui
