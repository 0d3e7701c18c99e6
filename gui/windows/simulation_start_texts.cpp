// The texts of the simulation start dialog in its two editions.
#include <formats/text_error.h>
#include <formats/work_files.h>

#include "app/console_programs.h"
#include "model/history_count.h"
#include "model/messages.h"
#include "model/result_load.h"
#include "model/spectrum_model.h"
#include "windows/simulation_start_window.h"

namespace gui {

// The Japanese table fills every member of kSimulationStartTextList, historyUnit included, and
// numbers its %1 to %4 placeholders as the English table does, so the same arg call fits both.
SimulationStartTexts EditionTable<SimulationStartTexts>::japanese() {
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
  t.nameControlCharacter = QStringLiteral(" ファイル名にタブなどの制御文字は使えません ");
  t.nameTooLong = QStringLiteral(" ファイル名が長すぎます（.data を含めて 30 バイトまで） ");
  // Built by a shared helper from formats::kSimulationConditionsName, so the message follows that
  // constant rather than a copy of the file name.
  t.conditionsNotWritten =
      fileCannotBeWritten(Edition::Japanese, formats::kSimulationConditionsName);
  t.photrakMissing = programCannotBeStarted(Edition::Japanese, kPhotrak);
  // The example count matches kDefaultHistories, the value the dialog starts with.
  t.historyNotANumber = QStringLiteral(" 入射光子数は数字だけで入力してください（例 1000000000） ");
  t.historyBelowOne = QStringLiteral(" 入射光子数は 1 以上にしてください ");
  t.historyTooMany = QStringLiteral(
      " 入射光子数が多すぎます（1 つのエネルギー区分の光子数が 2^31 以上になります） ");
  t.historyTooFew = QStringLiteral(
      " 入射光子数が少なすぎます（どのエネルギー区分にも光子が割り当てられません） ");
  // %1 takes a name from conditionNames and %2 the largest length; conditionRefusalText fills in
  // both.
  t.lengthRange =
      QStringLiteral(" %1（0.1 cm 単位に丸めた値）は 0 cm より大きく %2 cm 以下にしてください ");
  // Only %1, the largest length, is filled here: the text names the distance itself, so no
  // condition name is inserted.
  t.distanceRange = QStringLiteral(
      " FSD（0.1 cm 単位に丸めた値）は 0 cm より大きく（焦点がファントムの外）、"
      "%1 cm 以下にしてください ");
  t.spectrumRange = QStringLiteral(
      " Ｘ線スペクトルの%1は %2～%3 %4 にしてください。この範囲の値で (3) のＸ線スペクトル計算を"
      "やり直してください ");
  t.spectrumAngleRange = QStringLiteral(
      " Ｘ線スペクトルのターゲット角度は 0 度より大きく 90 度より小さくしてください。この範囲の値"
      "で (3) のＸ線スペクトル計算をやり直してください ");
  // Nine names. conditionRefusalText reads entry n - 1 for a condition whose enum value is n, so
  // this order must follow formats::ConditionFault::Condition.
  t.conditionNames = {QStringLiteral("ファントムの厚さ"), QStringLiteral("FSD"),
                      QStringLiteral("照射野の長軸"),     QStringLiteral("照射野の短軸"),
                      QStringLiteral("Ｘ線管電圧"),       QStringLiteral("ターゲット角度"),
                      QStringLiteral("固有ろ過"),         QStringLiteral("アルミ付加フィルタ"),
                      QStringLiteral("銅付加フィルタ")};
  t.spectrumReplaced = QStringLiteral(
      " 開始の途中でＸ線スペクトルが計算し直されたため、シミュレーションは開始していません。"
      "もう一度押すと新しいスペクトルで開始します ");
  t.noSpectrum = QStringLiteral(
      " Ｘ線スペクトルがまだ計算されていません。先に (3) のＸ線スペクトル計算をしてください ");
  t.spectrumRefused =
      QStringLiteral(" %1 は使えません（%2）。(3) のＸ線スペクトル計算をやり直してください ");
  // %1 is the line number and %2 the reader's cause; this text is used only when the error's line
  // is above 0.
  t.lineCause = QStringLiteral("%1 行目: %2");
  return t;
}

// The English table leaves historyUnit as the one unassigned member. kSimulationStartTextList
// exempts it for English, and the dialog's constructor skips the unit label when the text is
// empty.
SimulationStartTexts EditionTable<SimulationStartTexts>::english() {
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
  t.nameControlCharacter =
      QStringLiteral(" A file name cannot hold a control character such as a tab ");
  t.nameTooLong = QStringLiteral(" The file name is too long (at most 30 bytes with .data) ");
  t.conditionsNotWritten =
      fileCannotBeWritten(Edition::English, formats::kSimulationConditionsName);
  t.photrakMissing = programCannotBeStarted(Edition::English, kPhotrak);
  t.historyNotANumber =
      QStringLiteral(" The number of histories must be a number alone, such as 1000000000 ");
  t.historyBelowOne = QStringLiteral(" The number of histories must be 1 or more ");
  t.historyTooMany =
      QStringLiteral(" Too many histories: an energy bin would get 2^31 or more photons ");
  t.historyTooFew = QStringLiteral(" Too few histories: no energy bin would get a photon ");
  // Example: the name "The long axis of the field" with a largest length of 30 gives " The long
  // axis of the field, rounded to 0.1 cm, must be more than 0 cm and at most 30 cm ".
  t.lengthRange =
      QStringLiteral(" %1, rounded to 0.1 cm, must be more than 0 cm and at most %2 cm ");
  t.distanceRange = QStringLiteral(
      " The focus-to-surface distance, rounded to 0.1 cm, must be more than 0 cm (the focus "
      "outside the phantom) and at most %1 cm ");
  t.spectrumRange = QStringLiteral(
      " %1 of the X-ray spectrum must be from %2 to %3 %4: compute the X-ray spectrum (3) again "
      "with a value in this range ");
  t.spectrumAngleRange = QStringLiteral(
      " The target angle of the X-ray spectrum must be more than 0 and less than 90 degrees: "
      "compute the X-ray spectrum (3) again with a value in this range ");
  t.conditionNames = {QStringLiteral("The phantom thickness"),
                      QStringLiteral("The focus-to-surface distance"),
                      QStringLiteral("The long axis of the field"),
                      QStringLiteral("The short axis of the field"),
                      QStringLiteral("The tube voltage"),
                      QStringLiteral("The target angle"),
                      QStringLiteral("The inherent filtration"),
                      QStringLiteral("The Al filter"),
                      QStringLiteral("The Cu filter")};
  t.spectrumReplaced = QStringLiteral(
      " The X-ray spectrum was computed again while the simulation was starting: nothing was "
      "started. Press the button again to start with the new spectrum ");
  t.noSpectrum = QStringLiteral(
      " No X-ray spectrum has been computed yet: compute the X-ray spectrum (3) first ");
  t.spectrumRefused =
      QStringLiteral(" %1 cannot be used (%2): compute the X-ray spectrum (3) again ");
  t.lineCause = QStringLiteral("line %1: %2");
  return t;
}

// Pairs each ResultNameProblem with its text for textOf to choose from. ResultNameProblem::None
// has no pair, since checkedConditions calls this only after a problem was found.
QString resultNameRefusalText(const SimulationStartTexts& t, ResultNameProblem problem) {
  using P = ResultNameProblem;
  return textOf(problem, P::NotPlainName, t.nameNotPlain, P::ControlCharacter,
                t.nameControlCharacter, P::TooLong, t.nameTooLong);
}

// The same pattern for the four HistoryProblem values; checkedConditions calls this only when the
// history check reported a problem.
QString historyRefusalText(const SimulationStartTexts& t, HistoryProblem problem) {
  using P = HistoryProblem;
  return textOf(problem, P::NotANumber, t.historyNotANumber, P::BelowOne, t.historyBelowOne,
                P::TooMany, t.historyTooMany, P::TooFew, t.historyTooFew);
}

QString conditionRefusalText(const SimulationStartTexts& t, const formats::ConditionFault& fault,
                             double largestField) {
  using Condition = formats::ConditionFault::Condition;
  // Enum value n takes entry n - 1. QStringList::value returns an empty string for an index
  // outside the list, such as -1 when the value is 0.
  const QString name = t.conditionNames.value(static_cast<int>(fault.condition) - 1);
  // QString::number prints the short general form, so 30.0 shows as 30 and 0.5 as 0.5.
  const auto number = [](double value) { return QString::number(value); };
  // One multi-argument arg call fills %1 to %4 in a single pass, so a % sequence inside an
  // inserted text is not substituted again.
  const auto spectrumRange = [&](double least, double largest, const char* unit) {
    return t.spectrumRange.arg(name, number(least), number(largest), QString::fromLatin1(unit));
  };
  // Whatever the value's fault, the whole range that holds for it: the
  // checks before this one included, and for the tube, what the spectrum
  // button writes.
  switch (fault.condition) {
    case Condition::FocusSurfaceDistance:
      // The distance text already names the distance, so only the largest length is passed; the
      // caller's field limit plays no part.
      return t.distanceRange.arg(number(formats::kLargestLength));
    case Condition::FieldLongAxis:
    case Condition::FieldShortAxis:
      // The field axes use the caller's limit. checkedConditions passes formats::kLargestLength,
      // so kFieldLimit's 30 cm is not what the start shows.
      return t.lengthRange.arg(name, number(largestField));
    case Condition::TubeVoltage:
      // The spectrum button puts any other voltage into this range.
      return spectrumRange(kMinTubeVoltage, kTubeVoltageCeiling, "kV");
    case Condition::TargetAngle:
      return t.spectrumAngleRange;  // the spectrum button refuses any other
    case Condition::InherentFiltration:
      // The spectrum button takes less than its least as the least.
      return spectrumRange(formats::kMmPerCm * kMinInherentCm, formats::kLargestFiltration, "mm");
    case Condition::AlFilter:
    case Condition::CuFilter:
      // The spectrum button refuses a negative filter.
      return spectrumRange(0, formats::kLargestFiltration, "mm");
    case Condition::PhantomThickness:
    case Condition::None:
      break;
  }
  // The phantom thickness and None end here with the general length limit.
  return t.lengthRange.arg(name, number(formats::kLargestLength));
}

QString spectrumFileRefusalText(const SimulationStartTexts& t, const PhotrakSpectrum& spectrum) {
  // With no refusal to quote, the plain noSpectrum text is given. readableSpectrum calls this only
  // when the spectrum has no record.
  if (!spectrum.refusal) return t.noSpectrum;
  const formats::InputError& error = *spectrum.refusal;
  // The reader's cause may quote the file: shown as the error output shows it.
  const QString cause = QString::fromStdString(formats::printable_text(error.what()));
  return t.spectrumRefused.arg(
      QString::fromStdString(formats::printable_text(error.file())),
      error.line() > 0 ? t.lineCause.arg(QString::number(error.line()), cause) : cause);
}

}  // namespace gui
