// The texts of the simulation start dialog in its two editions.
#include "windows/simulation_start_window.h"

namespace gui {

namespace {

SimulationStartTexts japaneseTexts() {
  SimulationStartTexts t;
  t.historyLabel = QStringLiteral("入射光子数（ヒストリー）=");
  t.historyUnit = QStringLiteral("個");
  t.nameLabel = QStringLiteral("結果を保存するファイル名");
  t.nameHint = QStringLiteral("（拡張子なしで入力）");
  t.startButton = QStringLiteral("シミュレーション開始");
  t.cancelButton = QStringLiteral("キャンセル");
  t.fieldTooLarge = QStringLiteral(" 照射野は最大 : 30×30cm ");
  t.afterStart = QStringLiteral(
      " cpuスレッド数以内であれば、同時に異なる条件下でシミュレーションを行なうことができます ");
  t.nameNotPlain = QStringLiteral(" ファイル名に / や \\ は使えません（. と .. も不可） ");
  t.nameTooLong = QStringLiteral(" ファイル名が長すぎます（.data を含めて 30 バイトまで） ");
  t.conditionsNotWritten = QStringLiteral(" B2F.txt を書き込めません ");
  t.photrakMissing = QStringLiteral(" photrak を起動できません ");
  return t;
}

SimulationStartTexts englishTexts() {
  SimulationStartTexts t;
  t.historyLabel = QStringLiteral("Incident photon history =");
  t.nameLabel = QStringLiteral("File name to save the result");
  t.nameHint = QStringLiteral("(input without extension)");
  t.startButton = QStringLiteral("Simulation start");
  t.cancelButton = QStringLiteral("Cancel");
  t.fieldTooLarge = QStringLiteral(" Maximum irradiation field size: 30×30cm ");
  t.afterStart = QStringLiteral(
      " Simulation can be performed under different conditions at the same time as long as it "
      "is within the number of cpu threads. ");
  t.nameNotPlain = QStringLiteral(" A file name cannot hold / or \\, nor be . or .. ");
  t.nameTooLong = QStringLiteral(" The file name is too long (at most 30 bytes with .data) ");
  t.conditionsNotWritten = QStringLiteral(" B2F.txt cannot be written ");
  t.photrakMissing = QStringLiteral(" photrak cannot be started ");
  return t;
}

}  // namespace

SimulationStartTexts simulationStartTexts(Edition edition) {
  return edition == Edition::Japanese ? japaneseTexts() : englishTexts();
}

}  // namespace gui
