// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The shared conversions between control texts and numbers, and the checked
// arithmetic of the handlers. Every failure raises contabrio::Failure, which
// the handlers that arm an error trap catch at their top.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace contabrio {

// A failing step of a handler: a conversion, an overflow, a failed division.
class Failure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads the whole text as a decimal number: optional blanks, an optional
// sign, digits with an optional fractional part ("." is the decimal mark),
// an optional exponent, optional blanks. Fails on anything else, on the
// empty text and on values beyond the double range.
double TextToDouble(std::string_view text);

// Nearest integer, halves to the even neighbour; fails outside 32 bits.
std::int32_t RoundToLong(double value);

// TextToDouble, then RoundToLong.
std::int32_t TextToLong(std::string_view text);

// TextToDouble, then nearest integer with halves to even; fails outside 16 bits.
std::int16_t TextToInteger(std::string_view text);

// The largest whole number not greater than the value.
double IntegerPart(double value);

// Whole values as plain decimal digits; other values rounded to 15
// significant digits without trailing zeros. Never fails.
std::string NumberToText(std::int16_t value);
std::string NumberToText(std::int32_t value);
std::string NumberToText(double value);

// The next random value r, then TextToDouble(text) * r + 1.
class RandomSource;
double ScaledRandom(std::string_view text, RandomSource& random);

// Checked arithmetic.
std::int16_t AddInteger(std::int16_t a, std::int16_t b);  // 16 bits
std::int32_t AddLong(std::int32_t a, std::int32_t b);     // 32 bits
std::int32_t SubtractLong(std::int32_t a, std::int32_t b);
std::int32_t MultiplyLong(std::int32_t a, std::int32_t b);
double DivideDouble(double a, double b);  // fails when the result is not finite

// A sum or product used to compose a question: 32-bit when it fits, carried
// on as a double when it does not. Never fails.
std::string SumText(std::int32_t a, std::int32_t b);
std::string ProductText(std::int32_t a, std::int32_t b);

}  // namespace contabrio
