// The texts of the main input window in its two editions.
#include "model/spectrum_model.h"
#include "windows/main_input_window.h"

namespace gui {

// Japanese edition texts. Fields left unset here, such as frameInner, stay empty, and the window
// checks for empty to leave that item out. So the Japanese frame has no second caption line, and
// its option buttons start higher.
MainWindowTexts EditionTable<MainWindowTexts>::japanese() {
  MainWindowTexts t;
  t.caption = QStringLiteral(" Trevana-Pev-2.2");
  t.title = QStringLiteral("診断領域Ｘ線の側方散乱線量分布および散乱光子スペクトル");
  // Each entry is drawn as its own line, kLineHeight apart. The note goes right below the last
  // entry, so these two entries put the note at y 94, against 115 for the three English lines.
  t.description = {
      QStringLiteral(
          "被射体側方の散乱線による空気カーマ分布 および 入射面の線束中心から側方 100 cm"),
      QStringLiteral("における線束中心軸に対して 45～135 度方向への散乱光子スペクトルを計測する")};
  t.note = QStringLiteral("( Ｘ線管からの漏洩Ｘ線，被射体以外からの散乱線は計測しない )");
  // The procedure lines are drawn in bold from y 148, one per entry. Two entries end at 190, just
  // above panel (1) at 194.
  t.procedure = {QStringLiteral("モンテカルロシミュレーション"),
                 QStringLiteral("ステップ (1)→(2)→(3)→(4)")};
  t.panel1Heading = {QStringLiteral("幾何学的"), QStringLiteral("配置等")};
  // The second entry is searched for "30" and "20" to centre the axis captions under the numbers.
  // The first number is taken to start at index 0. Here the positions come out as 0, 5 and 10.
  t.phantom = {QStringLiteral("被照射体（ICRU軟部組織）"), QStringLiteral("45 × 30 × 20  cm")};
  // Exactly three entries are read, by index, under the three numbers. An empty list, as in the
  // English edition, draws no axis captions at all.
  t.phantomAxes = {QStringLiteral("(長さ)"), QStringLiteral("(横幅)"), QStringLiteral("(厚さ)")};
  t.standardNote = QStringLiteral("（JIS規格に準拠）");
  t.phantomButton = QStringLiteral("形状");
  t.distanceHeading = {QStringLiteral("焦点-入射表面間距離")};
  t.fieldHeading = QStringLiteral("照射野サイズ at FSD");
  t.longAxis = QStringLiteral("(長軸)");
  t.shortAxis = QStringLiteral("(短軸)");
  t.panel2Heading = {QStringLiteral("照射条件")};
  // Read by index 0 to 4 in the order of the conditions panel's rows: tube voltage, target angle,
  // inherent filtration, Al, then Cu.
  t.conditionLabels = {QStringLiteral("Ｘ線管電圧"), QStringLiteral("ターゲット角度"),
                       QStringLiteral("固有ろ過（Al 当量）"), QStringLiteral("アルミ付加フィルタ"),
                       QStringLiteral("銅付加フィルタ")};
  t.frameCaption = QStringLiteral("整流方式");
  // The order matters: option k sets rectification k + 1, giving 1 constant, 2 three-phase 12-peak
  // and 3 single-phase.
  t.options = {QStringLiteral("定電圧"), QStringLiteral("三相12ピーク"),
               QStringLiteral("単相全波")};
  t.referenceHeading = {QStringLiteral("参考データ（入力不要）")};
  t.spectrumButton = QStringLiteral("Ｘ線スペクトル計算");
  // Set only in this edition; an empty tip adds no tooltip to the spectrum button.
  t.spectrumTip = QStringLiteral(" スペクトル計算 ");
  t.monteCarloButton = QStringLiteral("モンテカルロシミュレーション");
  t.monteCarloTip = QStringLiteral(" Monte Carlo simulation");
  t.resultsButton = QStringLiteral("       計算結果 検索・表示 　　水晶体線量の算出");
  t.geometryButton = QStringLiteral("幾何学的配置図 参照");
  t.geometryTip = QStringLiteral(" Monte Carlo simulation");
  t.targetAngleRefused =
      QStringLiteral(" ターゲット角度は 0 度より大きく 90 度より小さい値にしてください ");
  t.negativeFilter = QStringLiteral(" 付加フィルタの厚さに負の値は使えません ");
  t.filtersStopEverything =
      QStringLiteral(" この条件ではスペクトルが得られません（フィルタが厚すぎます） ");
  t.targetAbsorbs = QStringLiteral(
      " このターゲット角度ではターゲットの自己吸収で光子が出ません（角度が小さすぎます） ");
  // %1 is filled with the alucalc wait in seconds, alucalcWaitMs / 1000.0.
  t.earlierAlucalcLate = QStringLiteral(
      " 前のスペクトルの alucalc が %1 秒以内に終わりませんでした。スペクトルは計算していません ");
  return t;
}

// English edition texts. phantomAxes, spectrumTip and geometryTip are left empty, so no axis
// captions and no tooltips on those two buttons.
MainWindowTexts EditionTable<MainWindowTexts>::english() {
  MainWindowTexts t;
  t.caption = QStringLiteral("Trevana-Pev-2");
  t.title = QStringLiteral(
      "Calculation of side scattered dose distribution and scattered photon spectra");
  t.description = {
      QStringLiteral("Calculate the air kerma distribution by scattered photons on the side of "
                     "the phantom and the scattered"),
      QStringLiteral("photon spectra in the direction of 45 to 135 degrees with respect to the "
                     "center axis of the primary"),
      QStringLiteral("beam at 100 cm from the center of the beam incident surface")};
  t.note = QStringLiteral(
      "( Leaked X-rays from X-ray tube and scattered photons from other than the phantom are "
      "neglected )");
  t.procedure = {QStringLiteral("Calculation procedure,  Step (1) to Step (4)")};
  t.panel1Heading = {QStringLiteral("Phantom"), QStringLiteral("geometry")};
  t.phantom = {QStringLiteral("Phantom (ICRU soft-tissue)"),
               QStringLiteral("45  x  30  x  20  cm")};
  t.standardNote = QStringLiteral("( Compliant with JIS standards )");
  t.phantomButton = QStringLiteral("Geometry");
  // Two lines where the Japanese edition has one; each entry is one label at 510, 21 pixels apart.
  t.distanceHeading = {QStringLiteral("Focus to entrance Surface"), QStringLiteral("Distance")};
  t.fieldHeading = QStringLiteral("Field size at FSD");
  t.longAxis = QStringLiteral("Long axis");
  t.shortAxis = QStringLiteral("Short axis");
  t.panel2Heading = {QStringLiteral("Irradiation"), QStringLiteral("condition")};
  t.conditionLabels = {QStringLiteral("Tube voltage"), QStringLiteral("Target angle"),
                       QStringLiteral("Inherent filtration"), QStringLiteral("Al filter"),
                       QStringLiteral("Cu filter")};
  t.frameCaption = QStringLiteral("Rectification");
  // When set, this line sits inside the frame, and the option buttons move down from y 28 to 46.
  t.frameInner = QStringLiteral("method");
  t.options = {QStringLiteral("Constant"), QStringLiteral("3 phase 12 peak"),
               QStringLiteral("Single phase")};
  t.referenceHeading = {QStringLiteral("Reference data"), QStringLiteral("(no input required)")};
  t.spectrumButton = QStringLiteral("X-ray spectrum");
  t.monteCarloButton = QStringLiteral("Monte Carlo simulation");
  t.monteCarloTip = QStringLiteral(" Monte Carlo simulation");
  t.resultsButton = QStringLiteral("Show calculation results,  calculation of eye lens dose");
  t.geometryButton = QStringLiteral("Show geometrical arrengement");
  t.targetAngleRefused =
      QStringLiteral(" The target angle must be more than 0 and less than 90 degrees ");
  t.negativeFilter = QStringLiteral(" A filter thickness cannot be negative ");
  t.filtersStopEverything =
      QStringLiteral(" No photons pass these filters: the spectrum cannot be computed ");
  t.targetAbsorbs = QStringLiteral(
      " No photons leave the target at this target angle (self-absorption): the angle is too "
      "small ");
  t.earlierAlucalcLate = QStringLiteral(
      " alucalc of the previous spectrum has not finished within %1 s: no new spectrum was "
      "computed ");
  return t;
}

// Pairs each refusal kind with its text through textOf. Empty, a spectrum with no photons, maps to
// the thick-filter message.
QString spectrumRefusalText(const MainWindowTexts& t, SpectrumRefusal refusal) {
  using R = SpectrumRefusal;
  return textOf(refusal, R::TargetAngle, t.targetAngleRefused, R::NegativeFilter, t.negativeFilter,
                R::Empty, t.filtersStopEverything, R::TargetAbsorbs, t.targetAbsorbs);
}

}  // namespace gui
