#pragma once
// Texts that more than one window shows or reads aloud, in the edition's
// language.
#include <QString>

#include "model/edition_texts.h"

namespace gui {

// A data table of the working folder that is missing or malformed.
QString tableCannotBeRead(Edition edition, const char* tableName);
// A work file that cannot be written.
QString fileCannotBeWritten(Edition edition, const char* fileName);
// A console program that is missing or cannot be started.
QString programCannotBeStarted(Edition edition, const char* program);
// How a console program that failed ended, for a message that names it:
// its own report, else its exit status, else that it ended abnormally.
QString programEndText(Edition edition, const QString& report, bool crashed, int exitStatus);

// Names read aloud for the two field-size boxes of the results and map
// windows, whose only caption is the heading above both.
struct FieldAxisNames {
  QString longAxis, shortAxis;
};
FieldAxisNames fieldAxisNames(Edition edition);

// Every text of the table, for the test that both editions have each.
inline constexpr EditionText<FieldAxisNames> kFieldAxisNameList[] = {
    {&FieldAxisNames::longAxis},
    {&FieldAxisNames::shortAxis},
};
static_assert(listsEveryText(kFieldAxisNameList),
              "kFieldAxisNameList lists each text of FieldAxisNames");

}  // namespace gui
