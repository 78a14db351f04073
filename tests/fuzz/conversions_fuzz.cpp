// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzzes the shared conversions. The input is read as a text, and its first
// eight bytes (when there are eight) as a double; every value read or built
// is also written back with NumberToText. Each property is checked against
// the reference of reference.h, and a mismatch aborts with the case.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "frame/conversions.h"
#include "reference.h"

namespace {

using namespace contabrio;

// Taking each byte as unsigned char keeps those from 0x80 up out of the printable range. Quotes
// and backslashes are escaped too, so the quoted text in the report can be read back byte for
// byte.
void PrintEscaped(std::string_view text) {
  for (unsigned char c : text) {
    if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\')
      std::fputc(c, stderr);
    else
      std::fprintf(stderr, "\\x%02X", c);
  }
}

// Never returns, so the checks below may go on as if the tested condition held, such as reading
// *back once it is known to be set.
[[noreturn]] void Mismatch(const char* what, std::string_view text, double value = 0.0) {
  std::fprintf(stderr, "MISMATCH: %s\n  text: \"", what);
  // A long text shows its first and last 100 bytes.
  if (text.size() > 200) {
    PrintEscaped(text.substr(0, 100));
    std::fprintf(stderr, "\" ... (%zu bytes) ... \"", text.size());
    PrintEscaped(text.substr(text.size() - 100));
  } else {
    PrintEscaped(text);
  }
  // 17 significant digits tell any two doubles apart, and %a gives the exact bits in hexadecimal.
  std::fprintf(stderr, "\"\n  value: %.17g (%a)\n", value, value);
  std::abort();
}

// Turns a Failure into an empty optional, so that a refusal can be compared with the reference's
// nullopt. Exceptions of other types pass through.
template <typename F>
auto Attempt(F&& conversion) -> std::optional<decltype(conversion())> {
  try {
    return conversion();
  } catch (const Failure&) {
    return std::nullopt;
  }
}

void CheckTextToNumbers(std::string_view text) {
  const std::optional<double> expected = reference::Number(text);
  const std::optional<double> got = Attempt([&] { return TextToDouble(text); });
  // Exactly one of the two holds a value here, and that one goes into the report.
  if (expected.has_value() != got.has_value())
    Mismatch(got ? "TextToDouble accepts a text outside the number syntax or range"
                 : "TextToDouble rejects a number",
             text, got ? *got : *expected);
  // The signs are compared apart because -0.0 == 0.0: "-0" has to read as negative zero.
  if (got && !(*got == *expected && std::signbit(*got) == std::signbit(*expected)))
    Mismatch("TextToDouble reads a different value", text, *got);

  const auto asLong = Attempt([&] { return TextToLong(text); });
  // Equal means both empty or both the same number. "2.5" gives 2 and "3.5" gives 4, while
  // "2147483647.5" rounds to 2147483648 and must be refused.
  if (asLong != reference::Long(text))
    Mismatch("TextToLong disagrees with TextToDouble and halves to even", text,
             asLong ? *asLong : 0.0);
  const auto asInteger = Attempt([&] { return TextToInteger(text); });
  // The range applies after rounding: "-32768.5" goes to the even -32768 and is accepted,
  // "32767.5" goes to 32768 and is not.
  if (asInteger != reference::Integer(text))
    Mismatch("TextToInteger disagrees with TextToDouble and halves to even", text,
             asInteger ? *asInteger : 0.0);
}

void CheckNumberToText(double value) {
  // Infinities and NaN have no form in the number syntax. They do arrive here, from raw bytes or
  // from stepping past the largest double.
  if (!std::isfinite(value)) return;
  const std::string text = NumberToText(value);
  const bool whole = value == std::floor(value);

  // -?digits, then an optional fraction without trailing zeros, then an
  // optional exponent; no "-0", no leading zeros, no blanks.
  std::size_t i = text[0] == '-' ? 1 : 0;
  const std::size_t digitsStart = i;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
  // "0" and "0.5" pass; ".5", "-" and "007" do not.
  if (i == digitsStart || (text[digitsStart] == '0' && i - digitsStart > 1))
    Mismatch("NumberToText writes no digits or a leading zero", text, value);
  if (text == "-0") Mismatch("NumberToText writes -0", text, value);
  bool fraction = false, exponent = false;
  if (i < text.size() && text[i] == '.') {
    fraction = true;
    const std::size_t start = ++i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    // The empty case is tested first, so text[i - 1] is a digit of the fraction and not the point.
    if (i == start || text[i - 1] == '0')
      Mismatch("NumberToText writes an empty fraction or trailing zeros", text, value);
  }
  if (i < text.size() && text[i] == 'e') {
    exponent = true;
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    const std::size_t start = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    if (i == start) Mismatch("NumberToText writes an empty exponent", text, value);
  }
  if (i != text.size()) Mismatch("NumberToText writes something else", text, value);
  // This holds at any size: 1e20 must come out as a 1 and twenty zeros.
  if (whole && (fraction || exponent))
    Mismatch("NumberToText writes a whole value with a decimal mark or exponent", text, value);
  // Outside these bounds a fractional value may be written either way.
  if (!whole && std::fabs(value) < 1e15 && std::fabs(value) >= 1e-4 && exponent)
    Mismatch("NumberToText switches to an exponent for an ordinary value", text, value);

  const std::optional<double> back = reference::Number(text);
  if (!back) Mismatch("NumberToText writes a text that does not read back", text, value);
  // A third reads back as 0.333333333333333. For -0.0 the text "0" passes, since the two zeros
  // compare equal.
  if (*back != (whole ? value : reference::Rounded15(value)))
    Mismatch(whole ? "a whole value does not read back as itself"
                   : "a value does not read back rounded to 15 significant digits",
             text, value);
  if (NumberToText(TextToDouble(text)) != text)
    Mismatch("writing the value read back gives another text", text, value);
}

void CheckIntegers(const std::uint8_t* data, std::size_t size) {
  // Both integers are copied from the start of the input, so four bytes serve for the two.
  if (size < 4) return;
  std::int32_t i32;
  std::int16_t i16;
  std::memcpy(&i32, data, sizeof i32);
  std::memcpy(&i16, data, sizeof i16);
  if (TextToLong(NumberToText(i32)) != i32) Mismatch("32-bit round trip", NumberToText(i32));
  if (TextToInteger(NumberToText(i16)) != i16) Mismatch("16-bit round trip", NumberToText(i16));
  if (NumberToText(i32) != NumberToText(static_cast<double>(i32)))
    Mismatch("a 32-bit value and the same double are written differently", NumberToText(i32));
}

void CheckAll(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  CheckTextToNumbers(text);
  // The neighbouring doubles probe the edges of rounding and of wholeness: next to 1 lie values
  // that 15 digits bring back to 1. Dividing by three mostly gives a long fraction.
  if (auto value = reference::Number(text)) {
    CheckNumberToText(*value);
    CheckNumberToText(std::nextafter(*value, INFINITY));
    CheckNumberToText(std::nextafter(*value, -INFINITY));
    CheckNumberToText(*value / 3.0);
  }
  // Raw bytes reach values that a typed number seldom hits, such as subnormals.
  if (size >= sizeof(double)) {
    double value;
    std::memcpy(&value, data, sizeof value);
    CheckNumberToText(value);
  }
  CheckIntegers(data, size);
}

}  // namespace

// The comma locale lasts until the end of the if statement, whose destructor sets the C locale
// again, so the next input does not inherit it.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  CheckAll(data, size);
  // Once more where numbers are written with a decimal comma: the
  // conversions must not care.
  if (reference::CommaLocale comma; comma.Active()) CheckAll(data, size);
  return 0;
}
