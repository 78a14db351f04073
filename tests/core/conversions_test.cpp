// SPDX-License-Identifier: GPL-3.0-or-later
#include "frame/conversions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/row_name.h"
#include "support/scripted_platform.h"

namespace contabrio {
namespace {

// One row of the readers' table: a reader, a text and what it reads.
struct ReadCase {
  // The name of the reader, used only to name the test.
  const char* reader;
  // A plain function pointer, so the lambdas in the table must not capture anything. Readers of
  // whole numbers widen their result to double to share the table.
  double (*read)(std::string_view);
  const char* text;
  std::optional<double> value;  // empty: the reading fails
};

class ReadTest : public ::testing::TestWithParam<ReadCase> {};

// The numbers are compared exactly, with no tolerance: the reader has to return the very double
// that the literal in the table stands for.
TEST_P(ReadTest, ReadsTheWholeTextOrFails) {
  const ReadCase& c = GetParam();
  if (c.value) {
    EXPECT_EQ(c.read(c.text), *c.value) << '"' << c.text << '"';
  } else {
    EXPECT_THROW(c.read(c.text), Failure) << '"' << c.text << '"';
  }
}

struct Reading {
  // A row without its reader, which Rows adds.
  const char* text;
  std::optional<double> value;
};
// Puts the same reader in front of a list of texts. A {} in the list is an empty optional, a
// reading that must fail, and not the value 0.
std::vector<ReadCase> Rows(const char* reader, double (*read)(std::string_view),
                           std::initializer_list<Reading> readings) {
  std::vector<ReadCase> rows;
  for (const Reading& r : readings) rows.push_back({reader, read, r.text, r.value});
  return rows;
}

// Rows packed as a table.
// clang-format off
std::vector<ReadCase> Readings() {
  // Blanks around the number are accepted, a line break after it is not. inf, nan and 0x10 fail,
  // though strtod would take them. Too small a number reads as 0 (1e-400), too large a one fails
  // (1e400). 9007199254740993 is 2^53 + 1, which no double holds, and reads as 2^53.
  std::vector<ReadCase> all = Rows(
      "Double", [](std::string_view t) { return TextToDouble(t); },
      {{"0", 0.0}, {"10", 10.0}, {"-3", -3.0}, {"+7", 7.0}, {"2.5", 2.5}, {".5", 0.5},
       {"5.", 5.0}, {"1e300", 1e300}, {"1E3", 1000.0}, {"2.5e-1", 0.25}, {"  42 ", 42.0},
       {"\t8", 8.0}, {"007", 7.0}, {"1e-400", 0.0}, {"6.66666666666667", 6.66666666666667},
       // Whole numbers at the edge of exact doubles.
       {"999999999999999", 999999999999999.0}, {"-999999999999999", -999999999999999.0},
       {"9007199254740993", 9007199254740992.0}, {"-0000000000000000007", -7.0},
       // Not numbers.
       {"", {}}, {"   ", {}}, {"abc", {}}, {"1,5", {}}, {"1 000", {}}, {"12a", {}},
       {"-", {}}, {".", {}}, {"e5", {}}, {"1e", {}}, {"1e+", {}}, {"--1", {}}, {"+-1", {}},
       {"inf", {}}, {"nan", {}}, {"0x10", {}}, {"1e400", {}}, {"-1e400", {}}, {"€5", {}},
       {"1.2.3", {}}, {"3\n", {}}});
  // Rounds halves to even within 32 bits.
  for (ReadCase& row : Rows(
           "Long", [](std::string_view t) { return double(TextToLong(t)); },
           {{"2.5", 2}, {"3.5", 4}, {"-2.5", -2}, {"-3.5", -4}, {"0.5", 0}, {"1.5", 2},
            {"2.4999", 2}, {"2.5001", 3}, {"-0.4", 0}, {"2147483647", 2147483647},
            {"-2147483648", INT32_MIN}, {"2147483647.4", 2147483647}, {"2147483647.5", {}},
            {"2147483648", {}}, {"-2147483648.5", INT32_MIN}, {"-2147483649", {}},
            {"9999800001", {}}, {"", {}}, {"abc", {}}}))
    all.push_back(row);
  // Rounds halves to even within 16 bits.
  for (ReadCase& row : Rows(
           "Integer", [](std::string_view t) { return double(TextToInteger(t)); },
           {{"32767", 32767}, {"32768", {}}, {"-32768", -32768}, {"-32769", {}},
            {"32767.5", {}}, {"32766.5", 32766}, {"0", 0}, {"", {}}, {"x", {}}}))
    all.push_back(row);
  // For Long and Integer the range applies after the rounding. 2147483647.4 becomes 2147483647 and
  // fits; 2147483647.5 goes to the even 2147483648 and fails; -2147483648.5 goes to the even
  // -2147483648 and fits. Likewise 32766.5 gives 32766, while 32767.5 fails.
  return all;
}
// clang-format on

INSTANTIATE_TEST_SUITE_P(Texts, ReadTest, ::testing::ValuesIn(Readings()), [](const auto& row) {
  // Test names must be unique in the suite. The reader in front keeps "abc" of Double apart from
  // "abc" of Long.
  return std::string(row.param.reader) + "_" + testing::RowName(row.param.text);
});

TEST(RoundToLong, FailsOutsideThe32BitRangeAndOnNonFiniteValues) {
  // A double holds both limits exactly, so they must pass, and the whole number just above the
  // upper one must fail.
  EXPECT_EQ(RoundToLong(2147483647.0), 2147483647);
  EXPECT_EQ(RoundToLong(-2147483648.0), INT32_MIN);
  EXPECT_THROW(RoundToLong(2147483648.0), Failure);
  EXPECT_THROW(RoundToLong(1e300), Failure);
  EXPECT_THROW(RoundToLong(std::numeric_limits<double>::infinity()), Failure);
  // A NaN compares false with everything, so a check that only asks whether the value is below or
  // above the limits would let it through.
  EXPECT_THROW(RoundToLong(std::nan("")), Failure);
}

TEST(IntegerPart, NeverRoundsUpwards) {
  EXPECT_EQ(IntegerPart(7.9), 7.0);
  // This is where rounding down differs from cutting off the fraction, which would give -2 here
  // and 0 for the next value.
  EXPECT_EQ(IntegerPart(-2.5), -3.0);
  EXPECT_EQ(IntegerPart(-0.0001), -1.0);
  EXPECT_EQ(IntegerPart(11.0), 11.0);
}

struct TextCase {
  // The value is computed in some rows as the program's marks are, such as 2.0 / 3.0 * 10.0, so
  // that it carries the same rounding error.
  double value;
  const char* text;
};
class NumberToTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(NumberToTextTest, WritesPlainDigitsOr15SignificantDigits) {
  const TextCase& c = GetParam();
  EXPECT_EQ(NumberToText(c.value), c.text);
}

// Whole numbers keep their digits: 1e15 has 16 of them and no exponent. Other values are rounded
// to 15 digits, so 1234567890123456.5 ends in 460, with a zero in the sixteenth place. Negative
// zero loses its sign.
INSTANTIATE_TEST_SUITE_P(
    Doubles, NumberToTextTest,
    ::testing::Values(TextCase{0.0, "0"}, TextCase{-0.0, "0"}, TextCase{10.0, "10"},
                      TextCase{-3.0, "-3"}, TextCase{3000000000.0, "3000000000"},
                      TextCase{9999800001.0, "9999800001"},
                      TextCase{2.0 / 3.0 * 10.0, "6.66666666666667"},
                      TextCase{1.0 / 11.0 * 10.0, "0.909090909090909"},
                      TextCase{1.0 / 3.0 * 10.0, "3.33333333333333"},
                      TextCase{5.0 / 9.0 * 10.0, "5.55555555555556"}, TextCase{2.5, "2.5"},
                      TextCase{-0.25, "-0.25"}, TextCase{1e15, "1000000000000000"},
                      TextCase{999999999999999.0, "999999999999999"},
                      TextCase{-999999999999999.0, "-999999999999999"},
                      // Non-whole values that round to a whole number of 16 digits:
                      // plain digits, as that whole number is written.
                      TextCase{999999999999999.9, "1000000000000000"},
                      TextCase{-999999999999999.9, "-1000000000000000"},
                      TextCase{1234567890123456.5, "1234567890123460"}, TextCase{0.00001, "1e-05"}),
    [](const auto& row) {
      // The index makes the names unique, since some texts occur twice: 0.0 and -0.0 both give
      // "0".
      return "Row" + std::to_string(row.index) + "_" + testing::RowName(row.param.text);
    });

TEST(NumberToText, TheValueReadBackIsWrittenAsTheSameText) {
  // Values that lose digits when written. 4503599627370495.5 is 2^52 - 0.5, the largest double
  // that is not a whole number.
  for (double value : {999999999999999.9, 1234567890123456.5, 4503599627370495.5, 0.00001,
                       123456.78901234567, -2.0 / 3.0}) {
    std::string text = NumberToText(value);
    // The value may change on the way, the text may not. 1234567890123456.5 is read back as the
    // whole number 1234567890123460, which takes the path for whole numbers and must give the same
    // digits.
    EXPECT_EQ(NumberToText(TextToDouble(text)), text) << value;
  }
}

TEST(NumberToText, IntegersAsBareDigits) {
  // The type in front of the braces fixes the argument at 16 or 32 bits; a bare literal would be
  // an int.
  EXPECT_EQ(NumberToText(std::int16_t{0}), "0");
  EXPECT_EQ(NumberToText(std::int16_t{-32768}), "-32768");
  EXPECT_EQ(NumberToText(std::int32_t{2147483647}), "2147483647");
  EXPECT_EQ(NumberToText(std::int32_t{-7}), "-7");
}

TEST(NumberToText, EveryMarkReadsBackAsItShows) {
  for (int asked = 1; asked <= 40; ++asked)
    for (int correct = 0; correct <= asked; ++correct) {
      // The cast comes first, or 2 of 3 would be divided as integers and give 0.
      double mark = static_cast<double>(correct) / asked * 10.0;
      std::string text = NumberToText(mark);
      // Marks go from 0 to 10, so 15 digits leave 14 or more decimals for the marks below 10, and
      // the rounding stays well under the tolerance.
      EXPECT_NEAR(TextToDouble(text), mark, 1e-13) << correct << " of " << asked;
      EXPECT_EQ(NumberToText(TextToDouble(text)), text);
    }
}

TEST(CheckedArithmetic, FailsExactlyOnOverflow) {
  // Each operation at both ends of its range: the last result that fits and
  // the first that does not, through every sign combination that reaches it.
  struct Case {
    // 'i' adds in 16 bits; '+', '-' and 'x' work in 32 bits.
    char operation;
    // For 'i' both must fit in 16 bits, because they are cast down before the call.
    std::int32_t a, b;
    std::optional<std::int32_t> result;  // nothing: overflow
  };
  // For products the edge lies between 46340 * 46340 = 2147395600, which fits, and 46341 * 46341 =
  // 2147488281, which does not. The range has one more negative number: 65536 * 32768 is 2^31 and
  // overflows, while -65536 * 32768 is INT32_MIN and fits.
  const Case cases[] = {
      {'i', 32766, 1, 32767},
      {'i', 32767, 1, std::nullopt},
      {'i', -32767, -1, -32768},
      {'i', -32768, -1, std::nullopt},
      {'i', -32768, 32767, -1},
      {'i', 32767, 32767, std::nullopt},
      {'+', 2147483646, 1, 2147483647},
      {'+', 2147483647, 1, std::nullopt},
      {'+', INT32_MIN + 1, -1, INT32_MIN},
      {'+', INT32_MIN, -1, std::nullopt},
      {'+', INT32_MIN, INT32_MAX, -1},
      {'+', INT32_MIN, INT32_MIN, std::nullopt},
      {'-', INT32_MIN + 1, 1, INT32_MIN},
      {'-', INT32_MIN, 1, std::nullopt},
      {'-', -1, INT32_MAX, INT32_MIN},
      {'-', 0, INT32_MIN, std::nullopt},
      {'-', INT32_MAX, INT32_MAX, 0},
      {'-', INT32_MAX, -1, std::nullopt},
      {'x', 46340, 46340, 2147395600},
      {'x', 46341, 46341, std::nullopt},
      {'x', -46340, 46341, -2147441940},
      {'x', -46341, 46341, std::nullopt},
      {'x', INT32_MIN, 1, INT32_MIN},
      {'x', INT32_MIN, -1, std::nullopt},
      {'x', 65536, 32768, std::nullopt},
      {'x', -65536, 32768, INT32_MIN},
      {'x', INT32_MIN, 0, 0},
      {'x', INT32_MAX, INT32_MAX, std::nullopt},
  };
  for (const Case& c : cases) {
    // The call is wrapped so that the same expression serves both the check of the result and the
    // check that it throws.
    const auto run = [&]() -> std::int32_t {
      switch (c.operation) {
        case 'i': return AddInteger(static_cast<std::int16_t>(c.a), static_cast<std::int16_t>(c.b));
        case '+': return AddLong(c.a, c.b);
        case '-': return SubtractLong(c.a, c.b);
        default: return MultiplyLong(c.a, c.b);
      }
    };
    if (c.result)
      EXPECT_EQ(run(), *c.result) << c.a << ' ' << c.operation << ' ' << c.b;
    else
      EXPECT_THROW(run(), Failure) << c.a << ' ' << c.operation << ' ' << c.b;
  }
  EXPECT_EQ(DivideDouble(6, 3), 2.0);
  // A zero divisor has to fail, where plain floating-point division would give infinity, or NaN
  // for 0 / 0.
  EXPECT_THROW(DivideDouble(1, 0), Failure);
  EXPECT_THROW(DivideDouble(0, 0), Failure);
}

TEST(QuestionValues, SumsAndProductsBeyond32BitsAreCarriedExactly) {
  // The results are texts, so they can go past the 32-bit limit at which AddLong and MultiplyLong
  // fail: this sum is one above it.
  EXPECT_EQ(SumText(2147483647, 1), "2147483648");
  EXPECT_EQ(SumText(-5, 3), "-2");
  EXPECT_EQ(ProductText(100000, 100000), "10000000000");
  EXPECT_EQ(ProductText(60000, 50000), "3000000000");
  // The exact product, 4633 below INT32_MIN; the same factors must fail in MultiplyLong.
  EXPECT_EQ(ProductText(-46341, 46341), "-2147488281");
}

TEST(ScaledRandom, TakesTheRandomValueThenScalesTheText) {
  testing::ScriptedPlatform random;
  // The values are used in this order. 0.5 with "10" gives 10 * 0.5 + 1 = 6, and 0.0 gives 1, the
  // lowest result.
  random.randoms = {0.5f, 0.0f};
  EXPECT_EQ(ScaledRandom("10", random), 6.0);
  EXPECT_EQ(ScaledRandom(" 10 ", random), 1.0);
  random.randoms = {0.5f};
  EXPECT_THROW(ScaledRandom("abc", random), Failure);
}

}  // namespace
}  // namespace contabrio

#include "frame/clock_random.h"

namespace contabrio {
namespace {

// The real generator has no fixed sequence, so the test checks only the range and that a second
// seeding changes the values.
TEST(ClockRandom, GivesValuesInTheHalfOpenUnitRangeAndReseedsDifferently) {
  ClockRandom random;
  random.SeedRandom();
  std::vector<float> first;
  // Many draws, because a value that rounds up to 1.0f would be rare.
  for (int i = 0; i < 100000; ++i) {
    float r = random.NextRandom();
    // ASSERT stops at the first value out of range, so a broken generator does not fill the output
    // with messages.
    ASSERT_GE(r, 0.0f);
    ASSERT_LT(r, 1.0f);
    // The first eight values after the seeding are kept, to be compared with the same eight after
    // the next one.
    if (i < 8) first.push_back(r);
  }
  random.SeedRandom();
  std::vector<float> second;
  for (int i = 0; i < 8; ++i) second.push_back(random.NextRandom());
  // Whole runs are compared, as a single value could turn up again by chance.
  EXPECT_NE(first, second);
}

}  // namespace
}  // namespace contabrio
