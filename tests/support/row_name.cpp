/*
 * Turns a text into a non-empty name of ASCII letters and digits, byte by byte, as GoogleTest
 * wants for parameterised rows.
 */
#include "support/row_name.h"

namespace contabrio::testing {

std::string RowName(std::string_view text) {
  if (text.empty()) return "Empty";
  std::string name;
  for (char ch : text) {
    // Unsigned, so that the shift below gives 0 to 15 even where char is signed.
    const auto byte = static_cast<unsigned char>(ch);
    if ((byte >= '0' && byte <= '9') || (byte >= 'a' && byte <= 'z') ||
        (byte >= 'A' && byte <= 'Z')) {
      name += ch;
      continue;
    }
    switch (ch) {
      case ' ': name += "Space"; break;
      case '\t': name += "Tab"; break;
      case '\n': name += "Newline"; break;
      case '.': name += "Dot"; break;
      case ',': name += "Comma"; break;
      case '-': name += "Minus"; break;
      case '+': name += "Plus"; break;
      // One x and two digits per byte: è in UTF-8 becomes xC3xA8.
      default: {
        constexpr char kHex[] = "0123456789ABCDEF";
        name += 'x';
        name += kHex[byte >> 4];
        name += kHex[byte & 0xF];
      }
    }
  }
  return name;
}

}  // namespace contabrio::testing
