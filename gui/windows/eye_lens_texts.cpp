// The OK button's refusals in the two editions (the eye-lens window itself
// is shared and in English).
#include "windows/eye_lens_window.h"

namespace gui {

EyeLensMessages EditionTable<EyeLensMessages>::japanese() {
  EyeLensMessages t;
  t.negativeLead = QStringLiteral(" 鉛の厚さには 0 以上を入力して下さい ! ");
  t.hugeLead = QStringLiteral(" 鉛の厚さが大きすぎて計算できません ! ");
  return t;
}

EyeLensMessages EditionTable<EyeLensMessages>::english() {
  EyeLensMessages t;
  t.negativeLead = QStringLiteral(" Pb thickness must be 0 or more ! ");
  t.hugeLead = QStringLiteral(" Pb thickness is too large to compute with ! ");
  return t;
}

}  // namespace gui
