/*
 * Fills the Japanese text set for the results window and passes it, with window number 1, to the
 * ResultsWindow base constructor, just as Form9 passes the English set. Here the japanese flag is
 * true. The set also differs in which optional texts it fills: exitTip is assigned and historyUnit
 * is not.
 */
#include "windows/results_window_japanese.h"

#include "app/app.h"

namespace gui {

namespace {

ResultsWindowTexts japaneseTexts() {
  ResultsWindowTexts t;
  t.japanese = true;
  t.fileTitle = QStringLiteral("結果ファイルを選択");
  t.conditionLabels = {QStringLiteral("Ｘ線管電圧"),     QStringLiteral("ターゲット角度"),
                       QStringLiteral("固有ろ過"),       QStringLiteral("Al 付加フィルタ"),
                       QStringLiteral("銅付加フィルタ"), QStringLiteral("FSD"),
                       QStringLiteral("照射野サイズ at FSD"), QStringLiteral("入射光子ヒストリー")};
  t.degreeUnit = QStringLiteral("度");
  t.times = QStringLiteral("×");
  t.rightHeading = {QStringLiteral("ファントム入射表面中心から側方"),
                    QStringLiteral("100 cm における散乱光子スペクトル")};
  t.geometryButton = QStringLiteral("幾何学的配置図 表示");
  t.note = QStringLiteral(
      "ファントム入射表面における一次線に　よる空気カーマを 1 Gy とした時の、　"
      "各角度の計測点における空気カーマ");
  // A one-entry heading, where the English edition splits the same heading over two entries.
  t.angleHeading = {QStringLiteral("散乱角度")};
  t.unshieldedHeading = QStringLiteral("鉛防護なし");
  // Each of the seven angle labels carries its own degree sign, unlike the bare English numbers.
  t.angleLabels = {QStringLiteral("45度"),  QStringLiteral("60度"),  QStringLiteral("75度"),
                   QStringLiteral("90度"),  QStringLiteral("105度"), QStringLiteral("120度"),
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
  t.noFile = QStringLiteral(" ファイルを選択して下さい ");
  t.loadFailed = QStringLiteral("このファイルは読み込めません");
  t.emptyThickness = QStringLiteral("鉛防護厚を入力して下さい");
  t.previewFailed = QStringLiteral(" このファイルの条件を読み込めません（書き込み中かもしれません） ");
  t.badThickness = QStringLiteral(" 鉛防護厚には 0 以上の数値 (mm) を入力して下さい ");
  t.badAngle = QStringLiteral(" 散乱線角度は 45～135 度から選んで下さい ");
  return t;
}

}  // namespace

Form1::Form1(App& app) : ResultsWindow(app, kNumber, japaneseTexts()) {}

}  // namespace gui
