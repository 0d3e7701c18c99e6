#pragma once
// How the windows read what the user typed: a box is read as its leading
// number (a text that is not a number counts as 0), and a value that must
// become a whole number rounds halves to the even one. Every reading here
// takes full-width forms, as a Japanese input method types them, as their
// ASCII twins: "１２．５" is 12.5 in every box.
#include <QString>
#include <optional>

namespace gui {

// The number the text begins with (after blanks): "20cm" gives 20, "abc",
// "" and " " give 0. A number beyond double's range gives an infinity.
double leadingValue(const QString& text);

// The number that the whole text is (blanks around it allowed): a sign,
// digits with an optional point, an optional exponent (E or D). Nothing
// when the text is anything else ("", "abc", "1,000", "20cm"). A number
// beyond double's range gives an infinity, one too small for it 0.
std::optional<double> wholeNumberValue(const QString& text);

// Whether a text begins (after blanks) with a number.
bool beginsWithNumber(const QString& text);

// Nearest integer, halves to the even one.
int roundHalfEven(double v);

}  // namespace gui
