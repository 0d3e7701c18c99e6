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

}  // namespace gui
