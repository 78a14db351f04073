// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the conversions should give, worked out without the program's own
// parser: the number syntax as a state machine over its grammar, the value
// from the C library's strtod, halves to even from nearbyint.

#include <cerrno>
#include <cfenv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace contabrio::reference {

//   text     = blank* [sign] mantissa [exponent] blank*      blank = ' ' | '\t'
//   mantissa = digit+ ['.' digit*] | '.' digit+
//   exponent = ('e' | 'E') [sign] digit+
inline bool IsNumberSyntax(std::string_view text) {
  enum State { Start, Sign, Whole, LoneDot, Dot, Fraction, E, ExpSign, Exp, Trail, Reject };
  State state = Start;
  for (char c : text) {
    const bool blank = c == ' ' || c == '\t';
    const bool digit = c >= '0' && c <= '9';
    const bool sign = c == '+' || c == '-';
    const bool dot = c == '.';
    const bool e = c == 'e' || c == 'E';
    switch (state) {
      case Start:
        state = blank ? Start : sign ? Sign : digit ? Whole : dot ? LoneDot : Reject;
        break;
      case Sign: state = digit ? Whole : dot ? LoneDot : Reject; break;
      case Whole: state = digit ? Whole : dot ? Dot : e ? E : blank ? Trail : Reject; break;
      case LoneDot: state = digit ? Fraction : Reject; break;
      case Dot:
      case Fraction: state = digit ? Fraction : e ? E : blank ? Trail : Reject; break;
      case E: state = sign ? ExpSign : digit ? Exp : Reject; break;
      case ExpSign: state = digit ? Exp : Reject; break;
      case Exp: state = digit ? Exp : blank ? Trail : Reject; break;
      case Trail: state = blank ? Trail : Reject; break;
      case Reject: return false;
    }
  }
  return state == Whole || state == Dot || state == Fraction || state == Exp || state == Trail;
}

// The value of a text of the number syntax, or nothing when it is not one or
// lies beyond the double range. Too small to hold reads as zero.
inline std::optional<double> Number(std::string_view text) {
  if (!IsNumberSyntax(text)) return std::nullopt;
  std::string copy(text);  // strtod wants the terminating zero
  errno = 0;
  double value = std::strtod(copy.c_str(), nullptr);
  if (std::isinf(value)) return std::nullopt;
  return value;
}

inline double HalvesToEven(double value) {
  std::fesetround(FE_TONEAREST);
  return std::nearbyint(value);
}

inline std::optional<std::int32_t> Long(std::string_view text) {
  auto value = Number(text);
  if (!value) return std::nullopt;
  double rounded = HalvesToEven(*value);
  if (!(rounded >= -2147483648.0 && rounded <= 2147483647.0)) return std::nullopt;
  return static_cast<std::int32_t>(rounded);
}

inline std::optional<std::int16_t> Integer(std::string_view text) {
  auto value = Number(text);
  if (!value) return std::nullopt;
  double rounded = HalvesToEven(*value);
  if (!(rounded >= -32768.0 && rounded <= 32767.0)) return std::nullopt;
  return static_cast<std::int16_t>(rounded);
}

}  // namespace contabrio::reference
