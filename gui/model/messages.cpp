/*
 * Supplies both editions' shared failure texts and field-axis names. Each message function fetches
 * its table through editionTexts, which picks the Japanese texts for the Japanese edition and the
 * English ones otherwise, then fills its single %1 with the given name.
 */
#include "model/messages.h"

namespace gui {

SharedMessages EditionTable<SharedMessages>::japanese() {
  SharedMessages t;
  // The leading and trailing spaces belong to the texts in both editions.
  t.tableCannotBeRead = QStringLiteral(" データファイル %1 を読み込めません ");
  t.fileCannotBeWritten = QStringLiteral(" %1 を書き込めません ");
  t.programCannotBeStarted = QStringLiteral(" %1 を起動できません ");
  t.programEndedAbnormally = QStringLiteral("異常終了しました");
  t.programExitStatus = QStringLiteral("終了コード %1");
  return t;
}

SharedMessages EditionTable<SharedMessages>::english() {
  SharedMessages t;
  t.tableCannotBeRead = QStringLiteral(" The data table %1 cannot be read ");
  t.fileCannotBeWritten = QStringLiteral(" %1 cannot be written ");
  t.programCannotBeStarted = QStringLiteral(" %1 cannot be started ");
  t.programEndedAbnormally = QStringLiteral("it ended abnormally");
  t.programExitStatus = QStringLiteral("exit status %1");
  return t;
}

QString tableCannotBeRead(Edition edition, const char* tableName) {
  // The name is decoded as Latin-1 before it replaces %1.
  return editionTexts<SharedMessages>(edition).tableCannotBeRead.arg(
      QString::fromLatin1(tableName));
}

QString fileCannotBeWritten(Edition edition, const char* fileName) {
  return editionTexts<SharedMessages>(edition).fileCannotBeWritten.arg(
      QString::fromLatin1(fileName));
}

QString programCannotBeStarted(Edition edition, const char* program) {
  return editionTexts<SharedMessages>(edition).programCannotBeStarted.arg(
      QString::fromLatin1(program));
}

QString programEndText(Edition edition, const QString& report, bool crashed, int exitStatus) {
  // A non-empty report outranks both status texts, and a crash outranks the exit status; e.g. no
  // report, not crashed, status 3 gives "exit status 3" in English.
  if (!report.isEmpty()) return report;
  // editionTexts builds the whole table on each call, so it is fetched once and both texts are
  // read from this copy.
  const SharedMessages say = editionTexts<SharedMessages>(edition);
  return crashed ? say.programEndedAbnormally : say.programExitStatus.arg(exitStatus);
}

FieldAxisNames EditionTable<FieldAxisNames>::japanese() {
  // Brace order follows the struct's members: long axis first, then short axis.
  return {QStringLiteral("照射野サイズ at FSD（長軸）"),
          QStringLiteral("照射野サイズ at FSD（短軸）")};
}

FieldAxisNames EditionTable<FieldAxisNames>::english() {
  return {QStringLiteral("Field size at FSD, long axis"),
          QStringLiteral("Field size at FSD, short axis")};
}

}  // namespace gui
