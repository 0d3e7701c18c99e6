/*
 * Builds the Japanese edition's texts for the main input window and constructs Form2 from them.
 * japaneseTexts fills a MainWindowTexts by value. Form2 passes it with window number 2 to
 * MainInputWindow, then sets its own title-icon picture.
 */
#include "windows/main_input_window_japanese.h"

#include "pictures/pictures.h"

namespace gui {

namespace {

// frameInner stays empty, the one text kMainWindowTextList exempts for Japanese. phantomAxes,
// spectrumTip and geometryTip are set here, although English leaves them out.
MainWindowTexts japaneseTexts() {
  MainWindowTexts t;
  t.japanese = true;
  t.caption = QStringLiteral(" Trevana-Pev-2.2");
  t.title = QStringLiteral("診断領域Ｘ線の側方散乱線量分布および散乱光子スペクトル");
  t.description = {
      QStringLiteral("被射体側方の散乱線による空気カーマ分布 および 入射面の線束中心から側方 100 cm"),
      QStringLiteral("における線束中心軸に対して 45～135 度方向への散乱光子スペクトルを計測する")};
  t.note = QStringLiteral("( Ｘ線管からの漏洩Ｘ線，被射体以外からの散乱線は計測しない )");
  // The procedure heading takes two lines here; English fits it in one.
  t.procedure = {QStringLiteral("モンテカルロシミュレーション"),
                 QStringLiteral("ステップ (1)→(2)→(3)→(4)")};
  t.panel1Heading = {QStringLiteral("幾何学的"), QStringLiteral("配置等")};
  t.phantom = {QStringLiteral("被照射体（ICRU軟部組織）"), QStringLiteral("45 × 30 × 20  cm")};
  // Three entries, one for each of the three phantom dimensions in the line above (45 × 30 × 20
  // cm).
  t.phantomAxes = {QStringLiteral("(長さ)"), QStringLiteral("(横幅)"), QStringLiteral("(厚さ)")};
  t.standardNote = QStringLiteral("（JIS規格に準拠）");
  t.phantomButton = QStringLiteral("形状");
  // A single entry; the header allows distanceHeading one or two lines.
  t.distanceHeading = {QStringLiteral("焦点-入射表面間距離")};
  t.fieldHeading = QStringLiteral("照射野サイズ at FSD");
  t.longAxis = QStringLiteral("(長軸)");
  t.shortAxis = QStringLiteral("(短軸)");
  // panel2Heading is one line here, against two in the English edition.
  t.panel2Heading = {QStringLiteral("照射条件")};
  t.conditionLabels = {QStringLiteral("Ｘ線管電圧"), QStringLiteral("ターゲット角度"),
                       QStringLiteral("固有ろ過（Al 当量）"), QStringLiteral("アルミ付加フィルタ"),
                       QStringLiteral("銅付加フィルタ")};
  t.frameCaption = QStringLiteral("整流方式");
  t.options = {QStringLiteral("定電圧"), QStringLiteral("三相12ピーク"),
               QStringLiteral("単相全波")};
  t.referenceHeading = {QStringLiteral("参考データ（入力不要）")};
  t.spectrumButton = QStringLiteral("Ｘ線スペクトル計算");
  t.spectrumTip = QStringLiteral(" スペクトル計算 ");
  t.monteCarloButton = QStringLiteral("モンテカルロシミュレーション");
  t.monteCarloTip = QStringLiteral(" Monte Carlo simulation");
  t.resultsButton = QStringLiteral("       計算結果 検索・表示 　　水晶体線量の算出");
  t.geometryButton = QStringLiteral("幾何学的配置図 参照");
  t.geometryTip = QStringLiteral(" Monte Carlo simulation");
  return t;
}

}  // namespace

// kNumber (2) is this edition's window number. The picture is set after the base constructor has
// built the window.
Form2::Form2(App& app) : MainInputWindow(app, kNumber, japaneseTexts()) {
  Picture2->setStoredPicture(pictures::memoNote());
}

}  // namespace gui
