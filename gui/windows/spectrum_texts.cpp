// The OK button's messages in the two editions (the spectrum window itself
// is shared and in English).
#include "windows/spectrum_window.h"

namespace gui {

// %1 in alucalcLate and alucalcFailed is later filled by QString::arg in takeBeamQuality, so each
// edition must keep exactly one %1 in those two texts.
SpectrumMessages EditionTable<SpectrumMessages>::japanese() {
  SpectrumMessages t;
  t.overtaken = QStringLiteral(
      " その間にスペクトルが計算し直されました。新しいスペクトルの線質は OK で表示されます ");
  // The wait is given in seconds as alucalcWaitMs / 1000.0, so a wait of 2500 ms shows as 2.5.
  t.alucalcLate =
      QStringLiteral(" alucalc が %1 秒以内に終わりませんでした。線質は表示していません ");
  t.unreadable = QStringLiteral(" 線質（HVL_S2.dat）を読み込めません ");
  // %1 receives programEndText for the last run: its report, whether it crashed, and its exit
  // status.
  t.alucalcFailed = QStringLiteral(" alucalc が線質（HVL_S2.dat）を計算できませんでした：%1 ");
  return t;
}

// Each text keeps the leading and trailing space of its Japanese counterpart.
SpectrumMessages EditionTable<SpectrumMessages>::english() {
  SpectrumMessages t;
  t.overtaken = QStringLiteral(
      " The spectrum was computed again meanwhile: press OK for the beam quality of the new "
      "spectrum ");
  t.alucalcLate =
      QStringLiteral(" alucalc has not finished within %1 s: no beam quality is shown ");
  t.unreadable = QStringLiteral(" The beam quality (HVL_S2.dat) cannot be read ");
  t.alucalcFailed = QStringLiteral(" alucalc could not compute the beam quality (HVL_S2.dat): %1 ");
  return t;
}

}  // namespace gui
