#pragma once
// Message texts that more than one window shows, in the edition's language.
#include <QString>

#include "model/edition.h"

namespace gui {

// A data table of the working folder that is missing or malformed.
QString tableCannotBeRead(Edition edition, const char* tableName);

}  // namespace gui
