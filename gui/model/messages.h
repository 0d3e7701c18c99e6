#pragma once
// Texts that more than one window shows or reads aloud, in the edition's
// language.
#include <QString>

#include "model/edition_texts.h"

namespace gui {

// The messages of what fails in several windows' steps.
struct SharedMessages {
  QString tableCannotBeRead;       // %1 the data table of the working folder
  QString fileCannotBeWritten;     // %1 the work file
  QString programCannotBeStarted;  // %1 the console program, missing or not startable
  QString programEndedAbnormally;  // how a console program that failed ended: by a signal
  QString programExitStatus;       // ... or with %1 its exit status
};

// Every text of the table, for the test that both editions have each.
inline constexpr EditionText<SharedMessages> kSharedMessageList[] = {
    {&SharedMessages::tableCannotBeRead},      {&SharedMessages::fileCannotBeWritten},
    {&SharedMessages::programCannotBeStarted}, {&SharedMessages::programEndedAbnormally},
    {&SharedMessages::programExitStatus},
};

// A data table of the working folder that is missing or malformed.
QString tableCannotBeRead(Edition edition, const char* tableName);
// A work file that cannot be written.
QString fileCannotBeWritten(Edition edition, const char* fileName);
// A console program that is missing or cannot be started.
QString programCannotBeStarted(Edition edition, const char* program);
// How a console program that failed ended, for a message that names it:
// its own report, else its exit status, else that it ended abnormally.
QString programEndText(Edition edition, const QString& report, bool crashed, int exitStatus);

template <>
struct EditionTable<SharedMessages> {
  static SharedMessages japanese();
  static SharedMessages english();
  static constexpr const auto& texts = kSharedMessageList;
};

// Names read aloud for the two field-size boxes of the results and map
// windows, whose only caption is the heading above both.
struct FieldAxisNames {
  QString longAxis, shortAxis;
};

// Every text of the table, for the test that both editions have each.
inline constexpr EditionText<FieldAxisNames> kFieldAxisNameList[] = {
    {&FieldAxisNames::longAxis},
    {&FieldAxisNames::shortAxis},
};

template <>
struct EditionTable<FieldAxisNames> {
  static FieldAxisNames japanese();
  static FieldAxisNames english();
  static constexpr const auto& texts = kFieldAxisNameList;
};

}  // namespace gui
