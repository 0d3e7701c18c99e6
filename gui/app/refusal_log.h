#pragma once
// What a refused file carries, for the error output: a window tells the
// user only the edition's words, and a user's report must say more.
#include <exception>

#include <formats/console_io.h>
#include <formats/text_error.h>

#include "model/edition.h"
#include "model/messages.h"
#include "platform/desktop.h"
#include "platform/message_box.h"

namespace gui {

// Writes the file, the line and the cause that `refusal` (a formats
// InputError or OutputError) carries to the error output, one line in the
// console programs' form: "Trevana-Pev-3: B_SPCTL.dat, line 3: ...".
inline void logRefusal(const std::exception& refusal) {
  formats::report_failure(platform::kProgramTitle, refusal);
}

// A data table that cannot be read: logged, and the user is told which
// one in the edition's words.
inline void refuseTable(platform::MessageSink& messages, Edition edition,
                        const formats::InputError& refusal) {
  logRefusal(refusal);
  messages.exclamation(tableCannotBeRead(edition, refusal.file().c_str()));
}

}  // namespace gui
