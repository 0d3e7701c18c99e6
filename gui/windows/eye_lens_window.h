#pragma once
// The eye-lens dose window (Form5), shared by both editions.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <array>

#include "model/bins.h"
#include "model/edition_texts.h"
#include "platform/form_base.h"

namespace gui {

class App;

// The OK button's refusals of a thickness, in the edition's language.
struct EyeLensMessages {
  QString negativeLead;  // less than no lead
  QString hugeLead;      // a thickness that reads as infinity
};

// Every text of the table, for the test that both editions have each.
inline constexpr EditionText<EyeLensMessages> kEyeLensMessageList[] = {
    {&EyeLensMessages::negativeLead},
    {&EyeLensMessages::hugeLead},
};

template <>
struct EditionTable<EyeLensMessages> {
  static EyeLensMessages japanese();
  static EyeLensMessages english();
  static constexpr const auto& texts = kEyeLensMessageList;
};

class EyeLensWindow : public platform::FormBase {
  Q_OBJECT
 public:
  EyeLensWindow(App& app, int windowNumber);

  // The results window's eye-lens button: reads "d-DperK.dDk" and
  // "Pb.csv", then shows this window for the result file `resultFileName`
  // (without folder). A table that cannot be read is reported and the
  // window is not shown. A later load shows its own name and empties the
  // doses, which were the earlier result's.
  void LoadDoseTables(const QString& resultFileName);
  // OK: the conversion factor and the eye-lens dose per angle.
  void ComputeEyeLensDose();
  // The chart button: the chart of the factor for mono-energetic beams.
  void ShowDoseChart();
  // Close: hides the chart, then this window.
  void CloseWindows();
  // The glasses list as it is when the window is made.
  void resetGlassesList();

  // The D3mm/Kair box and the eye-lens dose box of angle index j (2..8).
  QLineEdit* factorBox(int j) const { return factorBoxes_.at(j - kFirstShownAngle); }
  QLineEdit* doseBox(int j) const { return doseBoxes_.at(j - kFirstShownAngle); }

  // Working arrays of the last computation, [angle j][bin i].
  const std::array<BinArray, kAngleSlots + 1>& ShieldedSpectra() const { return shielded_; }
  const AngleArray& KermaToDose3mm() const { return factors_; }

  // The tables the eye-lens button read last, which OK computes with.
  struct DoseTables {
    BinArray AirKermaCoeff{};  // air kerma per photon, by bin
    BinArray Dose3mmCoeff{};   // 3 mm dose equivalent per photon, by bin
    BinArray DoseMuLead{};     // lead, 1/cm
  };
  const DoseTables& doseTables() const { return tables_; }

 private:
  void buildTitle(const QFont& font);
  void buildInputs(const QFont& font);  // the file, the lead and OK
  void buildResultTable(const QFont& font);
  void buildButtons(const QFont& font);
  void connectControls();
  void clearResults();
  void followLoadedResult();

  App& app_;
  QLineEdit* resultFile_ = nullptr;     // Text1, for display
  QLineEdit* protection_ = nullptr;     // Text3, mm Pb
  QComboBox* glasses_ = nullptr;        // Combo2, mm Pb
  QPushButton* okButton_ = nullptr;     // Command1
  QPushButton* chartButton_ = nullptr;  // Command2
  QPushButton* closeButton_ = nullptr;  // Command4
  // D3mm/Kair boxes Text6, Text7, Text13..Text17 and eye-lens dose boxes
  // Text4, Text8..Text12, Text19, by angle index 2..8.
  std::array<QLineEdit*, kLastShownAngle - kFirstShownAngle + 1> factorBoxes_{};
  std::array<QLineEdit*, kLastShownAngle - kFirstShownAngle + 1> doseBoxes_{};
  DoseTables tables_;
  std::array<BinArray, kAngleSlots + 1> shielded_{};
  AngleArray factors_{};
};

}  // namespace gui
