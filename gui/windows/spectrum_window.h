#pragma once
// The spectrum window (Form6): plots the incident spectrum just computed
// and, on OK, passes alucalc's beam quality on to the main input windows.
#include <QPushButton>
#include <QString>

#include "model/bins.h"
#include "model/edition_texts.h"
#include "platform/form_base.h"
#include "platform/picture_box.h"

namespace gui {

class App;

// The beam quality as the main input windows show it.
struct BeamQualityTexts {
  QString halfValueLayer;   // mm Al
  QString effectiveEnergy;  // keV
  QString fluence;          // photons per mm^2 per C/kg
};

// The OK button's messages, in the edition's language.
struct SpectrumMessages {
  QString overtaken;      // the spectrum was computed again while alucalc ran
  QString alucalcLate;    // alucalc did not end in time; %1 the wait in seconds
  QString unreadable;     // "HVL_S2.dat" cannot be read
  QString alucalcFailed;  // %1 how alucalc ended (programEndText)
};

// Every text of the table, for the test that both editions have each.
inline constexpr EditionText<SpectrumMessages> kSpectrumMessageList[] = {
    {&SpectrumMessages::overtaken},
    {&SpectrumMessages::alucalcLate},
    {&SpectrumMessages::unreadable},
    {&SpectrumMessages::alucalcFailed},
};

template <>
struct EditionTable<SpectrumMessages> {
  static SpectrumMessages japanese();
  static SpectrumMessages english();
  static constexpr const auto& texts = kSpectrumMessageList;
};

class SpectrumWindow : public platform::FormBase {
  Q_OBJECT
 public:
  SpectrumWindow(App& app, int windowNumber);

  // Redraws the plot from `spectrum` (the IncidentSpectrum just computed)
  // and `peak`, then shows the window.
  void DrawIncidentSpectrum(const BinArray& spectrum, double peak);
  // OK: once alucalc has ended, reads "HVL_S2.dat", passes it on and
  // hides this window. Shows nothing but a message, and empties the boxes,
  // when the values cannot be those of the spectrum now in "B_SPCTL.dat"
  // or alucalc did not succeed. An alucalc that does not end in time is
  // given up.
  void ShowBeamQuality();

 signals:
  // The beam quality of the spectrum just computed, for both main windows.
  void beamQualityRead(const gui::BeamQualityTexts& quality);
  // No beam quality belongs to the spectrum now in the file: the main
  // windows empty their boxes.
  void beamQualityCleared();

 private:
  // ShowBeamQuality once alucalc has ended (`inTime`) or been waited for in
  // vain, for the spectrum of count `generation`.
  void takeBeamQuality(unsigned generation, bool inTime);
  void refuse(const QString& message);

  App& app_;
  platform::PictureBox* plot_ = nullptr;  // Picture3
  QPushButton* okButton_ = nullptr;       // Command1
};

}  // namespace gui
