/*
 * Fills or empties the nine condition boxes: show turns the conditions into nine texts through
 * conditionTexts and writes each into the box at the same position in all(), and clear empties
 * every box.
 */
#include "windows/condition_boxes.h"

#include "model/result_load.h"

namespace gui {

// show pairs texts and boxes by index, so this order must match conditionTexts; every box must be
// set before show or clear runs.
std::array<QLineEdit*, 9> ConditionBoxes::all() const {
  // In the order of conditionTexts.
  return {tubeVoltage,          targetAngle,   inherentFiltration, alFilter,    cuFilter,
          focusSurfaceDistance, fieldLongAxis, fieldShortAxis,     historyCount};
}

void ConditionBoxes::show(const std::array<double, 11>& conditions) const {
  const std::array<QString, 9> texts = conditionTexts(conditions);
  const std::array<QLineEdit*, 9> boxes = all();
  for (std::size_t k = 0; k < boxes.size(); ++k) boxes[k]->setText(texts[k]);
}

void ConditionBoxes::clear() const {
  for (QLineEdit* box : all()) box->clear();
}

}  // namespace gui
