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

// The readers' own symbols make the English "6.67" into "6 .67", "six dot
// sixty-seven": an English mark is said in words, digit by digit after the
// point; the Italian "6,67" reads right.
TEST(Spoken, AMarkIsSaidAsAChildSaysIt) {
  struct Case {
    const char* shown;
    const char* italian;
    const char* english;
  };
  const Case cases[] = {
      {"6.66666666666667", "6,67", "six point six seven"},
      {"3.33333333333333", "3,33", "three point three three"},
      {"7.5", "7,5", "seven point five"},
      {"0.05", "0,05", "zero point zero five"},
      {"10", "10", "ten"},
      {"0", "0", "zero"},
      {"9.999", "10", "ten"},                    // rounded first
      {"-2.5", "-2,5", "minus two point five"},  // no mark, but a number
      {"12.5", "12,5", "12 point five"},         // over ten: the digits
      {"123456", "123456", "123456"},
      {"1E+20", "1E+20", "1E+20"},  // past a child's numbers: as shown
      {"abc", "abc", "abc"},
      {"", "", ""},
  };
  for (const char* locale : {"C", "it_IT.UTF-8"}) {
    const bool set = std::setlocale(LC_NUMERIC, locale) != nullptr;
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.shown) + (set ? " in " : " not in ") + locale);
      EXPECT_EQ(SpokenMark(true, c.shown), c.italian);
      EXPECT_EQ(SpokenMark(false, c.shown), c.english);
    }
  }
  std::setlocale(LC_NUMERIC, "C");
}

TEST(Spoken, TheResultIsOneSentenceWithTheNameTheCountsTheMarkAndTheEncouragement) {
  struct Case {
    bool italian;
    const char* name;
    const char* correct;
    const char* total;
    const char* mark;
    bool good;
    const char* spoken;
  };
  const Case cases[] = {
      {true, "Giulia", "2", "3", "6.66666666666667", true,
       "Giulia, hai risposto correttamente a 2 domande su 3. Voto 6,67. Continua così!"},
      {false, "Giulia", "2", "3", "6.66666666666667", true,
       "Giulia, you answered in the right way to 2 questions of 3. Mark six point six seven. "
       "Ok, you are good!"},
      // One right answer: the singular, of any number of questions.
      {true, "Giulia", "1", "3", "3.33333333333333", false,
       "Giulia, hai risposto correttamente a 1 domanda su 3. Voto 3,33. Puoi fare di meglio!"},
      {false, "Giulia", "1", "3", "3.33333333333333", false,
       "Giulia, you answered in the right way to 1 question of 3. Mark three point three three. "
       "You can do better!"},
      {true, "Giulia", "1", "1", "10", true,
       "Giulia, hai risposto correttamente a 1 domanda su 1. Voto 10. Continua così!"},
      {false, "Giulia", "1", "1", "10", true,
       "Giulia, you answered in the right way to 1 question of 1. Mark ten. Ok, you are good!"},
      // None right, and eleven: the plural.
      {true, "Giulia", "0", "1", "0", false,
       "Giulia, hai risposto correttamente a 0 domande su 1. Voto 0. Puoi fare di meglio!"},
      {false, "Giulia", "0", "1", "0", false,
       "Giulia, you answered in the right way to 0 questions of 1. Mark zero. "
       "You can do better!"},
      {true, "Giulia", "11", "12", "9.16666666666667", true,
       "Giulia, hai risposto correttamente a 11 domande su 12. Voto 9,17. Continua così!"},
      // No name: the sentence starts with its capital.
      {true, "  ", "1", "1", "10", true,
       "Hai risposto correttamente a 1 domanda su 1. Voto 10. Continua così!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.spoken);
    const std::string_view shown = (c.good ? kGood : kNotGood).in(c.italian);
    EXPECT_EQ(ResultSentence(c.italian, c.name, c.correct, c.total, c.mark, shown), c.spoken);
  }
}

}  // namespace
}  // namespace contabrio::language
