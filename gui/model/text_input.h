#pragma once
// How the windows read what the user typed: a box is read as its leading
// number (a text that is not a number counts as 0), and a value that must
// become a whole number rounds halves to the even one.
#include <QString>

namespace gui {

double leadingValue(const QString& text);

// Whether a text begins (after blanks) with a number.
bool beginsWithNumber(const QString& text);

// Nearest integer, halves to the even one.
int roundHalfEven(double v);

}  // namespace gui
