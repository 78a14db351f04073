// SPDX-License-Identifier: GPL-3.0-or-later
#include "language/spoken.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "frame/conversions.h"
#include "language/catalogue.h"

namespace contabrio::language {
namespace {

// Turns texts as the windows show them into wording for a screen reader. The functions work on
// their arguments alone, with the language passed as a flag, and leave the window model untouched.
// SpokenMark builds on SpokenNumber, and ResultSentence on SpokenMark and SpokenLabel. Input that
// cannot be interpreted is passed through rather than reported, so callers get a text and no
// conversion failure.
void ReplaceAll(std::string& text, std::string_view what, std::string_view with) {
  // The search resumes after the inserted text, so a replacement is never matched again. The
  // searched text must not be empty, or the loop would not end.
  for (std::size_t at = text.find(what); at != std::string::npos;
       at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
}

std::string SingleSpaces(std::string_view text) {
  std::string out;
  for (char c : text) {
    const bool blank = c == ' ' || c == '\t' || c == '\r' || c == '\n';
    // Skips blanks at the start and after a space already written, so "a \r\n b" becomes "a b" and
    // at most one space is left at the end.
    if (blank && (out.empty() || out.back() == ' ')) continue;
    out += blank ? ' ' : c;
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

}  // namespace

std::string SpokenLabel(std::string_view shown) {
  std::string text(shown);
  // The dots become a space so that the words around them stay apart, and must go before the final
  // full stop is looked for. "Numbers below..." thus ends as "Numbers below".
  ReplaceAll(text, "...", " ");
  ReplaceAll(text, "/e", "");
  ReplaceAll(text, ":", " ");
  text = SingleSpaces(text);
  if (!text.empty() && text.back() == '.') text.pop_back();
  return SingleSpaces(text);
}

// The result views either a catalogue text or the caller's own symbol, so it must not outlive the
// buffer behind that argument.
std::string_view OperationWord(bool italian, std::string_view symbol) {
  if (symbol == "+") return kPlusSpoken.in(italian);
  if (symbol == "-") return kMinusSpoken.in(italian);
  if (symbol == "X") return kTimesSpoken.in(italian);
  if (symbol == ":") return kDividedBySpoken.in(italian);
  return symbol;
}

std::string QuestionSentence(bool italian, std::string_view first, std::string_view symbol,
                             std::string_view second) {
  const std::string_view operation = OperationWord(italian, symbol);
  std::string sentence(kQuestionSpoken.in(italian));
  for (std::string_view part : {first, operation, second}) {
    sentence += ' ';
    sentence += part;
  }
  // The question mark is added after the trimming, so no space can come before it even when the
  // last part is empty.
  return SingleSpaces(sentence) + '?';
}

std::string SpokenNumber(bool italian, std::string_view number) {
  double value = 0;
  try {
    value = TextToDouble(number);
  } catch (const Failure&) {
    return std::string(number);
  }
  // 6.6667 becomes 666.67, then 667, then 6.67.
  const double rounded = std::round(value * 100) / 100;
  // Beyond this the two decimals are no longer a child's number.
  if (!std::isfinite(rounded) || std::fabs(rounded) >= 1e15) return std::string(number);
  // The limit above leaves at most 15 digits before the mark, so sign, mark, decimals and
  // terminator fit.
  char digits[32];
  std::snprintf(digits, sizeof digits, "%.2f", rounded);
  std::string text(digits);
  // The C library may write its locale's decimal mark.
  for (char& c : text)
    if (c == ',') c = '.';
  while (text.back() == '0') text.pop_back();
  // "%.2f" always writes a decimal mark, and the stripping of zeros stops there: "10.00" is now
  // "10." and becomes "10", not "1".
  if (text.back() == '.') text.pop_back();
  // A small negative such as -0.001 rounds to negative zero, which prints as "-0.00".
  if (text == "-0") text = "0";
  // The comma comes last because the steps above look for a point.
  if (italian)
    for (char& c : text)
      if (c == '.') c = ',';
  return text;
}

std::string SpokenMark(bool italian, std::string_view mark) {
  std::string number = SpokenNumber(italian, mark);
  if (italian) return number;
  // A view into number, which must stay unchanged while the parts cut from it are in use.
  std::string_view digits(number);
  const bool negative = !digits.empty() && digits.front() == '-';
  if (negative) digits.remove_prefix(1);
  const std::size_t point = digits.find('.');
  const std::string_view whole = digits.substr(0, point);
  const std::string_view fraction =
      point == std::string_view::npos ? std::string_view() : digits.substr(point + 1);
  auto allDigits = [](std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
      return std::isdigit(static_cast<unsigned char>(c)) != 0;
    });
  };
  // SpokenNumber leaves a text that is no number as it is.
  if (!allDigits(whole) || (point != std::string_view::npos && !allDigits(fraction))) return number;
  std::string words;
  if (negative) words = std::string(kMinusSpoken.english) + ' ';
  // More than two digits skip std::stoi, which could overflow, and take the first value past the
  // table, so they stay in digits. "10" gives "ten"; "12" is also past the table and stays "12".
  const std::size_t value = whole.size() > 2
                                ? std::size(kEnglishNumbersSpoken)
                                : std::size_t(std::stoi(std::string(whole)));  // digits only
  if (value < std::size(kEnglishNumbersSpoken))
    words += kEnglishNumbersSpoken[value];
  else
    words += whole;
  if (!fraction.empty()) words += ' ' + std::string(kEnglishPointSpoken);
  // Every character passed allDigits, so the index lies between 0 and 9.
  for (char digit : fraction) words += ' ' + std::string(kEnglishNumbersSpoken[digit - '0']);
  return words;
}

std::string ResultSentence(bool italian, std::string_view name, std::string_view correct,
                           std::string_view total, std::string_view mark,
                           std::string_view encouragement) {
  std::string sentence = SingleSpaces(name);
  std::string correctWords(kResultCorrectSpoken.in(italian));
  // Without a name the sentence starts with the verb, which needs a capital. Both languages' texts
  // begin with an ASCII letter, so changing one byte is enough.
  if (sentence.empty())
    correctWords[0] = static_cast<char>(std::toupper(correctWords[0]));
  else
    sentence += ", ";
  const TextPair& of = SingleSpaces(correct) == "1" ? kResultOfOneSpoken : kResultOfSpoken;
  sentence += correctWords + ' ' + std::string(correct) + ' ' + std::string(of.in(italian)) + ' ' +
              std::string(total) + ". " + std::string(kResultMarkSpoken.in(italian)) + ' ' +
              SpokenMark(italian, mark) + ". ";
  // Matched against the given language only: an encouragement shown in the other one goes through
  // SpokenLabel instead.
  if (encouragement == kGood.in(italian))
    sentence += kGoodSpoken.in(italian);
  else if (encouragement == kNotGood.in(italian))
    sentence += kNotGoodSpoken.in(italian);
  else
    sentence += SpokenLabel(encouragement);
  return SingleSpaces(sentence);
}

}  // namespace contabrio::language
