/*
 * Builds the two error types, which carry a file name and, for input, a line, and prepares text
 * for their messages. quoted_item quotes an item and shortens a long one without splitting a UTF-8
 * character. printable_text keeps printable ASCII and well-formed UTF-8 characters as they are and
 * writes other bytes as \xHH.
 */
#include "formats/text_error.h"

#include <utility>

namespace formats {

InputError::InputError(std::string file, int line, const std::string& what)
    : std::runtime_error(what), file_(std::move(file)), line_(line) {}

OutputError::OutputError(std::string file, const std::string& what)
    : std::runtime_error(what), file_(std::move(file)) {}

namespace {

// Length of the well-formed UTF-8 character of two or more bytes at the
// start of `s`; 0 when there is none.
std::size_t utf8_length(std::string_view s) {
  // byte(0) is read unchecked, so s must not be empty; follows checks the length for every later
  // byte.
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  auto follows = [&](std::size_t i, unsigned char low, unsigned char high) {
    return i < s.size() && byte(i) >= low && byte(i) <= high;
  };
  const unsigned char b = byte(0);
  // C0 and C1 would encode U+0000..U+007F again, so two-byte leads start at C2.
  if (b >= 0xc2 && b <= 0xdf) return follows(1, 0x80, 0xbf) ? 2 : 0;
  if (b >= 0xe0 && b <= 0xef) {
    const unsigned char low = b == 0xe0 ? 0xa0 : 0x80;   // no overlong form
    const unsigned char high = b == 0xed ? 0x9f : 0xbf;  // no surrogate
    return follows(1, low, high) && follows(2, 0x80, 0xbf) ? 3 : 0;
  }
  if (b >= 0xf0 && b <= 0xf4) {
    // After F0 the second byte must be 90..BF against overlong forms; after F4 it must be 80..8F,
    // which keeps the character at or below U+10FFFF.
    const unsigned char low = b == 0xf0 ? 0x90 : 0x80;
    const unsigned char high = b == 0xf4 ? 0x8f : 0xbf;
    return follows(1, low, high) && follows(2, 0x80, 0xbf) && follows(3, 0x80, 0xbf) ? 4 : 0;
  }
  return 0;
}

void append_escaped(std::string& out, unsigned char b) {
  static const char kHex[] = "0123456789abcdef";
  out += "\\x";
  out += kHex[b >> 4];
  out += kHex[b & 0x0f];
}

}  // namespace

std::string quoted_item(std::string_view text) {
  std::string out = "'";
  if (text.size() <= kQuotedChars) {
    out.append(text);
    out += '\'';
    return out;
  }
  // The cut goes before a UTF-8 character, not into it.
  std::size_t cut = kQuotedChars;
  // Sizes are bytes, so the count in the message is a byte count. At most three continuation bytes
  // are stepped back over: a cut on the second byte of a two-byte character moves back one, before
  // its lead byte.
  for (int k = 0; k < 3 && (static_cast<unsigned char>(text[cut]) & 0xc0) == 0x80; ++k) --cut;
  out.append(text.substr(0, cut));
  out += "...' (";
  out += std::to_string(text.size());
  out += " characters)";
  return out;
}

std::string printable_text(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const unsigned char b = static_cast<unsigned char>(text[i]);
    // A backslash is doubled so that a literal one cannot be taken for the start of an \xHH
    // escape.
    if (b == '\\') {
      out += "\\\\";
      ++i;
    } else if (b >= 0x20 && b < 0x7f) {
      out += static_cast<char>(b);
      ++i;
    } else if (const std::size_t n = b >= 0x80 ? utf8_length(text.substr(i)) : 0; n > 0) {
      // U+0080..U+009F, the C1 controls, are C2 80..C2 9F.
      const bool c1 = b == 0xc2 && static_cast<unsigned char>(text[i + 1]) <= 0x9f;
      // c1 may read text[i + 1] because n is at least 2; a C1 character such as C2 85 comes out as
      // \xc2\x85.
      for (std::size_t k = 0; k < n; ++k) {
        if (c1)
          append_escaped(out, static_cast<unsigned char>(text[i + k]));
        else
          out += text[i + k];
      }
      i += n;
    } else {
      // Control bytes, DEL and each byte of malformed UTF-8 become one escape each, e.g. 0x1b as
      // \x1b.
      append_escaped(out, b);
      ++i;
    }
  }
  return out;
}

}  // namespace formats
