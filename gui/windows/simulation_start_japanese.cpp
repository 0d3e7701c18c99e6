/*
 * Fills the Japanese texts of the simulation start dialog and passes them, with window number 12,
 * to the SimulationStartWindow base constructor, mirroring Form13 with the japanese flag set.
 */
#include "windows/simulation_start_japanese.h"

#include "app/app.h"

namespace gui {

SimulationStartTexts Form12::editionTexts() {
  SimulationStartTexts t;
  t.japanese = true;
  t.mainWindow = 2;
  t.historyLabel = QStringLiteral("入射光子数（ヒストリー）=");
  // Set only in this edition; the English set leaves historyUnit unassigned.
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

Form12::Form12(App& app) : SimulationStartWindow(app, kNumber, editionTexts()) {}

}  // namespace gui
