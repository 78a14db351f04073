// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader is given to say: the question and the result as
// sentences in the display language, numbers as a child says them, labels
// without the marks that only look right.

#include <gtest/gtest.h>

#include <clocale>

#include "language/catalogue.h"
#include "language/spoken.h"

namespace contabrio::language {
namespace {

TEST(Spoken, AQuestionIsOneSentenceWithTheOperationInWords) {
  struct Case {
    const char* symbol;
    const char* italian;
    const char* english;
  };
  const Case cases[] = {
      {"+", "Quanto fa 6 più 3?", "How much is 6 plus 3?"},
      {"-", "Quanto fa 6 meno 3?", "How much is 6 minus 3?"},
      {"X", "Quanto fa 6 per 3?", "How much is 6 times 3?"},
      {":", "Quanto fa 6 diviso 3?", "How much is 6 divided by 3?"},
      {"?", "Quanto fa 6 ? 3?", "How much is 6 ? 3?"},  // an unknown symbol as it is
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.symbol);
    EXPECT_EQ(QuestionSentence(true, "6", c.symbol, "3"), c.italian);
    EXPECT_EQ(QuestionSentence(false, "6", c.symbol, "3"), c.english);
  }
  // Operands not yet drawn leave no double spaces.
  EXPECT_EQ(QuestionSentence(true, "", "+", ""), "Quanto fa più?");
}

TEST(Spoken, ANumberIsRoundedToTwoDecimalsWithTheLanguagesDecimalMark) {
  struct Case {
    const char* shown;
    const char* italian;
    const char* english;
  };
  const Case cases[] = {
      {"6.66666666666667", "6,67", "6.67"},
      {"3.33333333333333", "3,33", "3.33"},
      {"7.5", "7,5", "7.5"},
      {"10", "10", "10"},
      {"0", "0", "0"},
      {"0.001", "0", "0"},
      {"9.999", "10", "10"},
      {"-2.5", "-2,5", "-2.5"},
      {"abc", "abc", "abc"},  // no number: as it is
      {"", "", ""},
  };
  for (const char* locale : {"C", "it_IT.UTF-8"}) {
    // Whatever the C library's locale, where one with a comma is installed.
    const bool set = std::setlocale(LC_NUMERIC, locale) != nullptr;
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.shown) + (set ? " in " : " not in ") + locale);
      EXPECT_EQ(SpokenNumber(true, c.shown), c.italian);
      EXPECT_EQ(SpokenNumber(false, c.shown), c.english);
    }
  }
  std::setlocale(LC_NUMERIC, "C");
}

TEST(Spoken, ALabelLosesTheMarksThatOnlyLookRight) {
  struct Case {
    std::string_view shown;
    const char* spoken;
  };
  const Case cases[] = {
      {kName.italian, "Mi Chiamo"},
      {kName.english, "My Name is"},
      {kQuestions.italian, "Voglio fare operazioni"},
      {kQuestions.english, "I want questions"},
      {kLargest.italian, "Addendi o fattori fino a"},
      {kKind.english, "I want to do some"},
      {kReady.english, "Are you ready?"},
      {kResultCorrect.italian, "Hai risposto correttamente a"},
      {kResultOf.italian, "domande su"},
      {kResultMark.italian, "Voto"},
      {kResultMark.english, "Mark"},
      {kQuestionLead.english, "How much is"},
      {"6", "6"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(SpokenLabel(c.shown), c.spoken) << c.shown;
}

TEST(Spoken, TheResultIsOneSentenceWithTheNameTheCountsTheMarkAndTheEncouragement) {
  EXPECT_EQ(ResultSentence(true, "Giulia", "2", "3", "6.66666666666667", kGood.italian),
            "Giulia, hai risposto correttamente a 2 domande su 3. Voto 6,67. Continua così!");
  EXPECT_EQ(ResultSentence(false, "Giulia", "2", "3", "6.66666666666667", kGood.english),
            "Giulia, you answered in the right way to 2 questions of 3. Mark 6.67. "
            "Ok, you are good!");
  EXPECT_EQ(ResultSentence(true, "Giulia", "1", "3", "3.33333333333333", kNotGood.italian),
            "Giulia, hai risposto correttamente a 1 domande su 3. Voto 3,33. "
            "Puoi fare di meglio!");
  EXPECT_EQ(ResultSentence(false, "Giulia", "0", "1", "0", kNotGood.english),
            "Giulia, you answered in the right way to 0 questions of 1. Mark 0. "
            "You can do better!");
  // No name: the sentence starts with its capital.
  EXPECT_EQ(ResultSentence(true, "  ", "1", "1", "10", kGood.italian),
            "Hai risposto correttamente a 1 domande su 1. Voto 10. Continua così!");
}

}  // namespace
}  // namespace contabrio::language
