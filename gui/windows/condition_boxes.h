#pragma once
// The nine boxes in which the results window and the map window show a
// result's conditions, under the same control names in both.
#include <QLineEdit>
#include <array>

namespace gui {

struct ConditionBoxes {
  QLineEdit* tubeVoltage = nullptr;           // Text9
  QLineEdit* targetAngle = nullptr;           // Text8
  QLineEdit* inherentFiltration = nullptr;    // Text12
  QLineEdit* alFilter = nullptr;              // Text10
  QLineEdit* cuFilter = nullptr;              // Text11
  QLineEdit* focusSurfaceDistance = nullptr;  // Text2
  QLineEdit* fieldLongAxis = nullptr;         // Text3
  QLineEdit* fieldShortAxis = nullptr;        // Text4
  QLineEdit* historyCount = nullptr;          // Text25

  // Items 2..10 of a result's conditions line, as the boxes show them.
  void show(const std::array<double, 11>& conditions) const;
  void clear() const;

 private:
  std::array<QLineEdit*, 9> all() const;
};

}  // namespace gui
