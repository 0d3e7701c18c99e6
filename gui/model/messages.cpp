#include "model/messages.h"

namespace gui {

QString tableCannotBeRead(Edition edition, const char* tableName) {
  const QString name = QString::fromLatin1(tableName);
  if (edition == Edition::Japanese)
    return QStringLiteral(" データファイル %1 を読み込めません ").arg(name);
  return QStringLiteral(" The data table %1 cannot be read ").arg(name);
}

FieldAxisNames fieldAxisNames(Edition edition) {
  if (edition == Edition::Japanese)
    return {QStringLiteral("照射野サイズ at FSD（長軸）"),
            QStringLiteral("照射野サイズ at FSD（短軸）")};
  return {QStringLiteral("Field size at FSD, long axis"),
          QStringLiteral("Field size at FSD, short axis")};
}

QString fileCannotBeWritten(Edition edition, const char* fileName) {
  const QString name = QString::fromLatin1(fileName);
  if (edition == Edition::Japanese) return QStringLiteral(" %1 を書き込めません ").arg(name);
  return QStringLiteral(" %1 cannot be written ").arg(name);
}

QString programCannotBeStarted(Edition edition, const char* program) {
  const QString name = QString::fromLatin1(program);
  if (edition == Edition::Japanese) return QStringLiteral(" %1 を起動できません ").arg(name);
  return QStringLiteral(" %1 cannot be started ").arg(name);
}

QString programEndText(Edition edition, const QString& report, bool crashed, int exitStatus) {
  if (!report.isEmpty()) return report;
  const bool japanese = edition == Edition::Japanese;
  if (crashed)
    return japanese ? QStringLiteral("異常終了しました") : QStringLiteral("it ended abnormally");
  return (japanese ? QStringLiteral("終了コード %1") : QStringLiteral("exit status %1"))
      .arg(exitStatus);
}

}  // namespace gui
