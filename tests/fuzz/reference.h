// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the conversions should give, worked out without the program's own
// parser: the number syntax as a state machine over its grammar, the value
// from the C library's strtod, halves to even from nearbyint.

#include <cerrno>
#include <cfenv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace contabrio::reference {

// The C library reads and writes numbers with the current locale's decimal
// mark; the reference always uses the C locale's, whatever the locale the
// program under test runs in.
class CNumbers {
 public:
  CNumbers() {
    const char* now = std::setlocale(LC_NUMERIC, nullptr);
    saved_ = now ? now : "C";
    if (saved_ != "C") std::setlocale(LC_NUMERIC, "C");
  }
  ~CNumbers() {
    if (saved_ != "C") std::setlocale(LC_NUMERIC, saved_.c_str());
  }
  CNumbers(const CNumbers&) = delete;
  CNumbers& operator=(const CNumbers&) = delete;

 private:
  std::string saved_;
};

// A locale that writes numbers with a decimal comma, for the whole process
// while it lives: the one named by CONTABRIO_COMMA_LOCALE, else the first
// of a few common ones that the system has. Active() tells whether one was
// found; a locale named by the variable that cannot be set is an error.
class CommaLocale {
 public:
  CommaLocale() {
    const char* named = std::getenv("CONTABRIO_COMMA_LOCALE");
    if (named && *named) {
      if (!Set(named)) {
        std::fprintf(stderr, "CONTABRIO_COMMA_LOCALE=%s: no such locale with a decimal comma\n",
                     named);
        std::abort();
      }
      return;
    }
    for (const char* name : {"it_IT.UTF-8", "de_DE.UTF-8", "fr_FR.UTF-8", "it_IT", "de_DE"})
      if (Set(name)) return;
  }
  ~CommaLocale() {
    if (active_) std::setlocale(LC_ALL, "C");
  }
  CommaLocale(const CommaLocale&) = delete;
  CommaLocale& operator=(const CommaLocale&) = delete;
  bool Active() const { return active_; }

 private:
  bool Set(const char* name) {
    if (!std::setlocale(LC_ALL, name)) return false;
    active_ = std::strcmp(std::localeconv()->decimal_point, ",") == 0;
    if (!active_) std::setlocale(LC_ALL, "C");
    return active_;
  }
  bool active_ = false;
};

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

// The same number as a text of the number syntax, written for strtod without
// the zeros that only place its first significant digit: those before it
// are dropped, and those after the decimal point go into the exponent.
// MinGW's strtod reads a mantissa of a million digits as zero even when a
// digit in it counts, as "-0.000...0001e1047500" (that is -1e-58) shows.
inline std::string WithoutPlacingZeros(std::string_view text) {
  std::size_t i = 0;
  const auto blank = [&](std::size_t at) { return text[at] == ' ' || text[at] == '\t'; };
  while (i < text.size() && blank(i)) ++i;
  std::string out;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) out += text[i++];
  while (i < text.size() && text[i] == '0') ++i;
  std::string digits;
  long long shift = 0;  // the power of ten the digits lose
  bool whole = false;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
    digits += text[i++];
    whole = true;
  }
  if (i < text.size() && text[i] == '.') {
    ++i;
    if (!whole) {
      while (i < text.size() && text[i] == '0') {
        ++i;
        ++shift;
      }
    }
    digits += '.';
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') digits += text[i++];
  }
  long long exponent = 0;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
      if (exponent < 1'000'000'000'000) exponent = exponent * 10 + (text[i] - '0');
    if (negative) exponent = -exponent;
  }
  if (digits.empty() || digits == ".") digits = "0";
  return out + (digits.front() == '.' ? "0" : "") + digits + "e" + std::to_string(exponent - shift);
}

// The value of a text of the number syntax, or nothing when it is not one or
// lies beyond the double range. Too small to hold reads as zero.
inline std::optional<double> Number(std::string_view text) {
  if (!IsNumberSyntax(text)) return std::nullopt;
  const std::string copy = WithoutPlacingZeros(text);
  CNumbers c;
  errno = 0;
  double value = std::strtod(copy.c_str(), nullptr);
  if (std::isinf(value)) return std::nullopt;
  return value;
}

// The value rounded to 15 significant digits.
inline double Rounded15(double value) {
  CNumbers c;
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.14e", value);
  return std::strtod(buffer, nullptr);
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
