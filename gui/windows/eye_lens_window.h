#pragma once
// Form5: the eye-lens dose window, shared by both editions.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <array>

#include "model/bins.h"
#include "platform/form_base.h"

namespace gui {

class App;

class Form5 : public platform::FormBase {
  Q_OBJECT
 public:
  static constexpr int kNumber = 5;
  static constexpr int kFirstAngle = 2;  // 45 degrees
  static constexpr int kLastAngle = 8;   // 135 degrees
  explicit Form5(App& app);

  // The results window's eye-lens button: reads "d-DperK.dDk" and
  // "Pb.csv", then shows this window for the result file
  // `selectedFileName` (without folder). A table that cannot be read is
  // reported and the window is not shown.
  void LoadDoseTables(const QString& selectedFileName);
  // Command1: the conversion factor and the eye-lens dose per angle.
  void ComputeEyeLensDose();
  // Command2: the chart of the factor for mono-energetic beams.
  void ShowDoseChart();
  // Command4: hides the chart, then this window.
  void CloseWindows();

  // The D3mm/Kair box and the eye-lens dose box of angle index j (2..8).
  QLineEdit* factorBox(int j) const { return factorBoxes_.at(j - kFirstAngle); }
  QLineEdit* doseBox(int j) const { return doseBoxes_.at(j - kFirstAngle); }

  // Working arrays of the last computation, [angle j][bin i].
  const std::array<BinArray, kAngleSlots + 1>& ShieldedSpectra() const { return shielded_; }
  const AngleArray& KermaToDose3mm() const { return factors_; }

  QLineEdit* Text1 = nullptr;   // result file name, for display
  QLineEdit* Text3 = nullptr;   // Pb protection, mm
  QComboBox* Combo2 = nullptr;  // protective glasses, mm Pb
  QPushButton* Command1 = nullptr;  // OK
  QPushButton* Command2 = nullptr;  // chart
  QPushButton* Command4 = nullptr;  // Close
  // D3mm/Kair boxes Text6, Text7, Text13..Text17 and eye-lens dose boxes
  // Text4, Text8..Text12, Text19, by angle index 2..8.
  QLineEdit *Text6, *Text7, *Text13, *Text14, *Text15, *Text16, *Text17;
  QLineEdit *Text4, *Text8, *Text9, *Text10, *Text11, *Text12, *Text19;

 private:
  void clearResults();

  App& app_;
  std::array<QLineEdit*, kLastAngle - kFirstAngle + 1> factorBoxes_{};
  std::array<QLineEdit*, kLastAngle - kFirstAngle + 1> doseBoxes_{};
  std::array<BinArray, kAngleSlots + 1> shielded_{};
  AngleArray factors_{};
};

}  // namespace gui
