#include "frame/conversions.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <system_error>

#include "frame/platform.h"

namespace contabrio {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

[[noreturn]] void Fail(const char* what) { throw Failure(what); }

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// Nearest whole value, halves to the even neighbour, whatever the
// floating-point environment's rounding mode is.
double RoundHalfEven(double value) {
  double floor = std::floor(value);
  double diff = value - floor;
  if (diff < 0.5) return floor;
  if (diff > 0.5) return floor + 1.0;
  return std::fmod(floor, 2.0) == 0.0 ? floor : floor + 1.0;
}

}  // namespace

double TextToDouble(std::string_view text) {
  std::string_view s = Trimmed(text);
  // Nearly every text read is a short whole number. Up to 15 digits it is
  // exact in a double, so it needs neither the checks below nor the general
  // parser: this halves the cost of an answer.
  if (std::size_t sign = !s.empty() && (s[0] == '-' || s[0] == '+');
      s.size() > sign && s.size() - sign <= 15) {
    std::int64_t whole = 0;
    std::size_t j = sign;
    for (; j < s.size() && IsDigit(s[j]); ++j) whole = whole * 10 + (s[j] - '0');
    if (j == s.size()) {
      const double value = static_cast<double>(whole);
      return s[0] == '-' ? -value : value;
    }
  }
  std::size_t i = 0;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
    negative = s[i] == '-';
    ++i;
  }
  const std::size_t mantissaStart = i;

  // The decimal order of the first significant digit, to tell an overflow
  // from an underflow when the value does not fit a double.
  long long order = 0;
  bool significant = false;
  std::size_t digits = 0;
  long long intDigitsAfterFirst = 0;
  for (; i < s.size() && IsDigit(s[i]); ++i, ++digits) {
    if (significant) {
      ++intDigitsAfterFirst;
    } else if (s[i] != '0') {
      significant = true;
    }
  }
  if (significant) order = intDigitsAfterFirst;
  if (i < s.size() && s[i] == '.') {
    ++i;
    for (long long place = 1; i < s.size() && IsDigit(s[i]); ++i, ++digits, ++place) {
      if (!significant && s[i] != '0') {
        significant = true;
        order = -place;
      }
    }
  }
  if (digits == 0) Fail("not a number");
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    bool expNegative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
      expNegative = s[i] == '-';
      ++i;
    }
    const std::size_t expStart = i;
    long long exponent = 0;
    for (; i < s.size() && IsDigit(s[i]); ++i) {
      if (exponent < 1'000'000'000) exponent = exponent * 10 + (s[i] - '0');
    }
    if (i == expStart) Fail("not a number");
    order += expNegative ? -exponent : exponent;
  }
  if (i != s.size()) Fail("not a number");

  double value = 0.0;
  const char* first = s.data() + mantissaStart;
  const char* last = s.data() + s.size();
  auto [end, ec] = std::from_chars(first, last, value, std::chars_format::general);
  if (ec == std::errc::result_out_of_range) {
    if (significant && order >= 0) Fail("number beyond the double range");
    value = 0.0;  // too small to hold: reads as zero
  } else if (ec != std::errc() || end != last || !std::isfinite(value)) {
    Fail("not a number");
  }
  return negative ? -value : value;
}

std::int32_t RoundToLong(double value) {
  if (!std::isfinite(value)) Fail("not a number");
  double rounded = RoundHalfEven(value);
  if (rounded < -2147483648.0 || rounded > 2147483647.0) Fail("overflow");
  return static_cast<std::int32_t>(rounded);
}

std::int32_t TextToLong(std::string_view text) { return RoundToLong(TextToDouble(text)); }

std::int16_t TextToInteger(std::string_view text) {
  double rounded = RoundHalfEven(TextToDouble(text));
  if (rounded < -32768.0 || rounded > 32767.0) Fail("overflow");
  return static_cast<std::int16_t>(rounded);
}

double IntegerPart(double value) { return std::floor(value); }

std::string NumberToText(std::int16_t value) { return std::to_string(value); }
std::string NumberToText(std::int32_t value) { return std::to_string(value); }

std::string NumberToText(double value) {
  if (value == 0.0) return "0";  // also for -0
  char buffer[400];
  std::to_chars_result result;
  if (std::fabs(value) < 1e15 && value == std::floor(value)) {
    // Whole values below 10^15, the common case, are exact as integers.
    result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<std::int64_t>(value));
  } else if (std::isfinite(value) && value == std::floor(value)) {
    // Whole values of any size as their plain digits.
    result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 0);
  } else {
    result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    // A value that rounds to a whole number of 15 digits or more would come
    // out as "1e+15"; write it as the whole number it reads back as, so that
    // writing the value read back gives the same text.
    double shown = 0.0;
    std::from_chars(buffer, result.ptr, shown);
    if (shown == std::floor(shown) && std::memchr(buffer, 'e', result.ptr - buffer))
      result = std::to_chars(buffer, buffer + sizeof buffer, shown, std::chars_format::fixed, 0);
  }
  return std::string(buffer, result.ptr);
}

double ScaledRandom(std::string_view text, RandomSource& random) {
  double r = random.NextRandom();
  return TextToDouble(text) * r + 1.0;
}

namespace {
// The exact result, worked out in a type twice as wide, narrowed back or
// failed when it does not fit: no compiler's overflow builtins needed.
template <class Narrow>
Narrow Checked(std::int64_t exact) {
  if (exact < std::numeric_limits<Narrow>::min() || exact > std::numeric_limits<Narrow>::max())
    Fail("overflow");
  return static_cast<Narrow>(exact);
}
}  // namespace

std::int16_t AddInteger(std::int16_t a, std::int16_t b) {
  return Checked<std::int16_t>(std::int64_t{a} + b);
}

std::int32_t AddLong(std::int32_t a, std::int32_t b) {
  return Checked<std::int32_t>(std::int64_t{a} + b);
}

std::int32_t SubtractLong(std::int32_t a, std::int32_t b) {
  return Checked<std::int32_t>(std::int64_t{a} - b);
}

std::int32_t MultiplyLong(std::int32_t a, std::int32_t b) {
  return Checked<std::int32_t>(std::int64_t{a} * b);
}

double DivideDouble(double a, double b) {
  double quotient = a / b;
  if (!std::isfinite(quotient)) Fail("division");
  return quotient;
}

namespace {
std::string WideText(std::int64_t value) {
  if (value >= std::numeric_limits<std::int32_t>::min() &&
      value <= std::numeric_limits<std::int32_t>::max()) {
    return NumberToText(static_cast<std::int32_t>(value));
  }
  return NumberToText(static_cast<double>(value));
}
}  // namespace

std::string SumText(std::int32_t a, std::int32_t b) {
  return WideText(static_cast<std::int64_t>(a) + b);
}

std::string ProductText(std::int32_t a, std::int32_t b) {
  return WideText(static_cast<std::int64_t>(a) * b);
}

}  // namespace contabrio
