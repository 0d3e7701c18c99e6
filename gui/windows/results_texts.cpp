// The texts of the results window in its two editions.
#include "model/spectrum_plots.h"
#include "windows/results_window.h"

namespace gui {

// The Japanese texts set exitTip but not historyUnit; the English texts set historyUnit but not
// exitTip.
ResultsWindowTexts EditionTable<ResultsWindowTexts>::japanese() {
  ResultsWindowTexts t;
  t.fileTitle = QStringLiteral("結果ファイルを選択");
  // Eight labels in a fixed order: the five tube conditions, then FSD, field size and the history
  // count. english() keeps the same order so positions match in both editions.
  t.conditionLabels = {QStringLiteral("Ｘ線管電圧"),
                       QStringLiteral("ターゲット角度"),
                       QStringLiteral("固有ろ過"),
                       QStringLiteral("Al 付加フィルタ"),
                       QStringLiteral("銅付加フィルタ"),
                       QStringLiteral("FSD"),
                       QStringLiteral("照射野サイズ at FSD"),
                       QStringLiteral("入射光子ヒストリー")};
  t.degreeUnit = QStringLiteral("度");
  t.times = QStringLiteral("×");
  // rightHeading is two lines here; this edition splits the heading differently from the English
  // one.
  t.rightHeading = {QStringLiteral("ファントム入射表面中心から側方"),
                    QStringLiteral("100 cm における散乱光子スペクトル")};
  t.geometryButton = QStringLiteral("幾何学的配置図 表示");
  t.note = QStringLiteral(
      "ファントム入射表面における一次線に　よる空気カーマを 1 Gy とした時の、　"
      "各角度の計測点における空気カーマ");
  // angleHeading is one entry here, but two in the English edition.
  t.angleHeading = {QStringLiteral("散乱角度")};
  t.unshieldedHeading = QStringLiteral("鉛防護なし");
  // Seven labels, 45 to 135 degrees in steps of 15. This is the same range that badAngle asks the
  // user to choose from.
  t.angleLabels = {QStringLiteral("45度"), QStringLiteral("60度"),  QStringLiteral("75度"),
                   QStringLiteral("90度"), QStringLiteral("105度"), QStringLiteral("120度"),
                   QStringLiteral("135度")};
  t.eyeLensButton = QStringLiteral("3mm線量当量換算係数／水晶体線量");
  t.mapButton = QStringLiteral("散乱線量分布表示");
  t.exitTip = QStringLiteral(" bye ");
  t.primaryButton = QStringLiteral("一次線スペクトル描画");
  t.scatterButton = QStringLiteral("散乱線スペクトル描画");
  t.checkCaption = QStringLiteral("散乱線 最大値で正規化");
  t.frameCaption = QStringLiteral("描画色");
  t.angleLabel = QStringLiteral("散乱線角度 =");
  t.leadLabel = QStringLiteral("鉛防護");
  t.shieldButtonName = QStringLiteral("鉛防護ありの空気カーマを計算");
  t.noFile = QStringLiteral(" ファイルを選択して下さい ");
  t.loadFailed = QStringLiteral("このファイルは読み込めません");
  t.emptyThickness = QStringLiteral("鉛防護厚を入力して下さい");
  t.previewFailed =
      QStringLiteral(" このファイルの条件を読み込めません（書き込み中かもしれません） ");
  t.notAResult =
      QStringLiteral(" 結果ファイルではありません（通常のファイルでないか、大きすぎます） ");
  t.notResultContents =
      QStringLiteral(" 結果ファイルではありません（内容が結果ファイルの形式ではありません） ");
  t.badThickness = QStringLiteral(" 鉛防護厚には 0 以上の数値 (mm) を入力して下さい ");
  t.hugeThickness = QStringLiteral(" 鉛防護厚が大きすぎて計算できません ");
  t.badAngle = QStringLiteral(" 散乱線角度は 45～135 度から選んで下さい ");
  return t;
}

// The English texts add historyUnit and leave exitTip unset.
ResultsWindowTexts EditionTable<ResultsWindowTexts>::english() {
  ResultsWindowTexts t;
  t.fileTitle = QStringLiteral("Select file");
  t.conditionLabels = {QStringLiteral("Tube voltage"),      QStringLiteral("Target angle"),
                       QStringLiteral("Inherent filter"),   QStringLiteral("Al filter"),
                       QStringLiteral("Cu filter"),         QStringLiteral("FSD"),
                       QStringLiteral("Field size at FSD"), QStringLiteral("History")};
  t.degreeUnit = QStringLiteral("degree");
  t.times = QStringLiteral("x");
  t.historyUnit = QStringLiteral("photons");
  t.rightHeading = {QStringLiteral("Scattered photon spectrum at 100 cm lateral"),
                    QStringLiteral("from the center of the phantom surface ")};
  t.geometryButton = QStringLiteral("Show geometrical arrengement");
  t.note = QStringLiteral(
      "Air kerma below are for the unit air kerma  (1 Gy)  at the entrance surface of the "
      "phantom by primary photons");
  // The heading is split into two entries, against a single entry in Japanese.
  t.angleHeading = {QStringLiteral("Scattering"), QStringLiteral("angle")};
  t.unshieldedHeading = QStringLiteral("no Pb shield");
  // The English angle labels are bare numbers, while the Japanese ones carry the degree sign in
  // each label.
  t.angleLabels = {QStringLiteral("45"), QStringLiteral("60"),  QStringLiteral("75"),
                   QStringLiteral("90"), QStringLiteral("105"), QStringLiteral("120"),
                   QStringLiteral("135")};
  t.eyeLensButton = QStringLiteral("Kerma to D3mm / Eye lens dose");
  t.mapButton = QStringLiteral("Show Dose distribution");
  t.primaryButton = QStringLiteral("Draw primary spectrum");
  t.scatterButton = QStringLiteral("Draw scatterd photon spectrum");
  t.checkCaption = QStringLiteral("Normalize by max fluence");
  t.frameCaption = QStringLiteral("Color");
  t.angleLabel = QStringLiteral("Scattering angle =");
  t.leadLabel = QStringLiteral("Pb shield");
  t.shieldButtonName = QStringLiteral("Compute the air kerma behind the Pb shield");
  t.noFile = QStringLiteral(" Select file  ");
  // This message starts with U+3000, a full-width ideographic space, while the other English
  // messages start with an ordinary ASCII space.
  t.loadFailed = QStringLiteral("\u3000This file cannot be read ");
  t.emptyThickness = QStringLiteral(" Input Pb shield thickness ");
  t.previewFailed = QStringLiteral(
      " The conditions of this file cannot be read (it may still be being written) ");
  t.notAResult = QStringLiteral(" This is not a result file (not a plain file, or far too large) ");
  t.notResultContents =
      QStringLiteral(" This is not a result file (its contents are not in the form of a result) ");
  t.badThickness = QStringLiteral(" Input a Pb shield thickness of 0 mm or more ");
  t.hugeThickness = QStringLiteral(" The Pb shield thickness is too large to compute with ");
  t.badAngle = QStringLiteral(" Choose a scattering angle from 45 to 135 ");
  return t;
}

// Chooses the edition's message for a refused lead thickness.
QString thicknessRefusalText(const ResultsWindowTexts& t, plots::ThicknessProblem problem) {
  using P = plots::ThicknessProblem;
  // The problem is followed by pairs of value and text. Empty asks for a thickness, Negative asks
  // for 0 mm or more, and TooLarge says the thickness cannot be computed with.
  return textOf(problem, P::Empty, t.emptyThickness, P::Negative, t.badThickness, P::TooLarge,
                t.hugeThickness);
}

}  // namespace gui
