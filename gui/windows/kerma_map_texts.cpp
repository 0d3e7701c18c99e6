// The map button's messages in the two editions (the map window itself is
// shared and in English).
#include "windows/kerma_map_texts.h"

#include "app/helper_programs.h"
#include "model/kerma_map.h"
#include "model/messages.h"

namespace gui {

// Placeholders must match the English table, since callers fill them with arg: gridfineStopped
// takes the wait in seconds, gridfineFailed the programEndText of the failed run, and
// unreadableLine the line number.
KermaMapMessages EditionTable<KermaMapMessages>::japanese() {
  KermaMapMessages t;
  t.stillComing = QStringLiteral(
      "精密化したカーマ格子 \"F2B.dat\" はまだできていません。\n"
      "gridfine が読み込んだ結果を処理しています。少し待ってからもう一度押して下さい。");
  t.gridfineStopped = QStringLiteral(
      "精密化したカーマ格子 \"F2B.dat\" はまだできていません。\n"
      "gridfine が %1 秒以内に終わらなかったため、止めました。"
      "もう一度押すと gridfine をやり直します。");
  t.missing = QStringLiteral(
      "精密化したカーマ格子 \"F2B.dat\" がなく、gridfine もそれを作っていません。\n"
      "結果をもう一度読み込んで下さい。");
  t.gridfineFailed = QStringLiteral(
      "gridfine が精密化したカーマ格子 \"F2B.dat\" を作れませんでした：\n%1\n"
      "結果をもう一度読み込んで下さい。");
  t.notAFile = QStringLiteral(
      "精密化したカーマ格子 \"F2B.dat\" は通常のファイルではない（フォルダなど）ため、"
      "読み込めません。");
  t.unreadable = QStringLiteral(
      "精密化したカーマ格子 \"F2B.dat\" に 201 x 201 個の数値がないため、分布図を描けません。");
  t.unreadableLine = QStringLiteral("\n（%1 行目の数値を読めません）");
  t.noPositiveValue = QStringLiteral(
      "精密化したカーマ格子 \"F2B.dat\" に 0 を超える空気カーマがないため、分布図を描けません。");
  return t;
}

// The same fields as the Japanese table, with the same placeholders in each.
KermaMapMessages EditionTable<KermaMapMessages>::english() {
  KermaMapMessages t;
  t.stillComing = QStringLiteral(
      "The refined kerma grid \"F2B.dat\" is not there yet.\n"
      "gridfine is still working on the loaded result: press the button again in a moment.");
  t.gridfineStopped = QStringLiteral(
      "The refined kerma grid \"F2B.dat\" is not there yet.\n"
      "gridfine has not finished within %1 s and was stopped: press the button again to start it "
      "again.");
  t.missing = QStringLiteral(
      "The refined kerma grid \"F2B.dat\" is missing, and no gridfine is working on it.\n"
      "Load the result again.");
  t.gridfineFailed = QStringLiteral(
      "gridfine could not make the refined kerma grid \"F2B.dat\":\n%1\n"
      "Load the result again.");
  t.notAFile = QStringLiteral(
      "\"F2B.dat\" is not a plain file (a folder, perhaps), so the refined kerma grid cannot be "
      "read.");
  t.unreadable = QStringLiteral(
      "The refined kerma grid \"F2B.dat\" does not hold 201 x 201 numbers, so the map cannot be "
      "drawn.");
  t.unreadableLine = QStringLiteral("\n(The number on line %1 cannot be read.)");
  t.noPositiveValue = QStringLiteral(
      "The refined kerma grid \"F2B.dat\" holds no air kerma above 0, so the map cannot be "
      "drawn.");
  return t;
}

namespace {

// An absent "F2B.dat": still coming, not made by a gridfine that failed
// (with its own words), or not coming at all.
QString missingFineGridText(Edition edition, const KermaMapMessages& say,
                            const HelperPrograms& programs) {
  // A running gridfine is checked first, so the file is reported as still coming even when an
  // earlier run left an end record.
  if (programs.running(Helper::Gridfine)) return say.stillComing;
  const std::optional<HelperEnd>& end = programs.lastEnd(Helper::Gridfine);
  // With no end recorded, with a run that succeeded yet left no file, or with a run ended here
  // after outlasting a wait, the file counts as plainly missing. Only a failure of gridfine's own
  // gets its report.
  if (!end || end->succeeded || end->endedHere) return say.missing;
  return say.gridfineFailed.arg(
      programEndText(edition, end->report, end->crashed, end->exitStatus));
}

}  // namespace

QString fineGridProblemText(Edition edition, const kerma_map::FineGrid& grid,
                            const HelperPrograms& programs) {
  using Problem = kerma_map::FineGrid::Problem;
  // Builds the whole table for the edition on each call.
  const KermaMapMessages say = editionTexts<KermaMapMessages>(edition);
  switch (grid.problem) {
    case Problem::Missing:
      return missingFineGridText(edition, say, programs);
    case Problem::NotAFile:
      return say.notAFile;
    case Problem::Unreadable:
      return grid.refusal && grid.refusal->line() > 0
                 ? say.unreadable + say.unreadableLine.arg(grid.refusal->line())
                 : say.unreadable;
    case Problem::NoPositiveValue:
      return say.noPositiveValue;
    // No problem leaves nothing to say, so the function returns an empty string. The map button
    // calls it only when the problem is not None.
    case Problem::None:
      break;
  }
  return {};
}

}  // namespace gui
