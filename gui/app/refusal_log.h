#pragma once
// What a refused file carries, for the error output: a window tells the
// user only the edition's words, and a user's report must say more.
#include <exception>

#include <formats/console_io.h>

#include "platform/desktop.h"

namespace gui {

// Writes the file, the line and the cause that `refusal` (a formats
// InputError or OutputError) carries to the error output, one line in the
// console programs' form: "Trevana-Pev-3: B_SPCTL.dat, line 3: ...".
inline void logRefusal(const std::exception& refusal) {
  formats::report_failure(platform::kProgramTitle, refusal);
}

}  // namespace gui
