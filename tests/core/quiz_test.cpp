// SPDX-License-Identifier: GPL-3.0-or-later
// Whole quizzes played against the window model with scripted random values.

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <random>

#include "frame/conversions.h"
#include "language/catalogue.h"
#include "quiz/operations.h"
#include "support/row_name.h"
#include "support/scripted_platform.h"

namespace contabrio {
namespace {

using testing::ProgramFixture;
using testing::kAlmostOne;

// Plays quizzes through the player's own actions: pick an option, type a largest operand and a
// question count, start, then answer. The fixture feeds chosen random values to the draws, so the
// operands of a question can be worked out by hand. The first question takes rounding draws and
// later ones floor draws, both from largest x r + 1, which is why the same random value can give
// different operands in one quiz. The counters live as captions of the result window and are
// compared as text with the typed question count to find the end. Tests that run several quizzes
// leave the question window with Escape first, since the main window takes no input while it is
// up.
class QuizTest : public ::testing::Test, public ProgramFixture {};

// ---- Operation kinds: the first and the later questions of each kind.

struct KindCase {
  // Becomes part of the test name, so it must be unique in the table and made of letters, digits
  // or underscores.
  const char* name;
  ControlId option;
  const char* firstQuestion;  // with the draws A = 6, B = 4
  const char* firstAnswer;
  const char* laterQuestion;  // with the draws A = 3, B = 8
  const char* laterAnswer;
};

// The tuple pairs a kind with a language, so Combine makes 4 x 2 = 8 runs. The same arithmetic is
// expected in both languages; the texts compared by language are the encouragement and the mark
// label.
class KindTest : public ::testing::TestWithParam<std::tuple<KindCase, bool>>,
                 public ProgramFixture {};

// Subtraction and division are built backwards so that the answer is a drawn number. With A = 6
// and B = 4, subtraction shows 6 + 4 = 10 less 4, and division shows 6 x 4 = 24 over 6. The
// results therefore stay whole without any check on the operands.
TEST_P(KindTest, ComposesFirstAndLaterQuestionsAndJudgesThem) {
  const auto& [c, english] = GetParam();
  if (english) model.PlayerClick(F_Principale::C_Lingua);
  model.PlayerSelect(c.option);
  // Rounding draws: 10 x 0.5 + 1 = 6; 10 x 0.25 + 1 = 3.5, to the even 4.
  StartQuiz("10", "3", {0.5f, 0.25f});
  ASSERT_TRUE(model.IsShown(WindowId::F_Imput));
  EXPECT_EQ(platform.seedings, 1);
  EXPECT_EQ(Question(), c.firstQuestion);

  // Floor draws: 10 x 0.25 + 1 = 3.5, down to 3; 10 x 0.75 + 1 = 8.5, down to 8.
  Answer(c.firstAnswer, {0.25f, 0.75f});
  EXPECT_EQ(Question(), c.laterQuestion);
  EXPECT_EQ(Caption(F_Risultato::T_Giuste), "1");
  EXPECT_EQ(Caption(F_Risultato::T_Totali), "1");
  // A judged answer empties the box, ready for the next one. An answer that cannot be judged
  // leaves its text there, as the error tests further down expect.
  EXPECT_EQ(model.Text(F_Imput::T_valore), "");

  // The operands are drawn anew after a wrong answer too. The question looks unchanged because the
  // same two random values are supplied again.
  Answer("999", {0.25f, 0.75f});  // wrong, and the same question again
  EXPECT_EQ(Question(), c.laterQuestion);
  EXPECT_EQ(Caption(F_Risultato::T_Giuste), "1");
  EXPECT_EQ(Caption(F_Risultato::T_Totali), "2");

  // No random values are passed, because the third answer brings the counter text to "3" and the
  // quiz ends without another draw.
  Answer(c.laterAnswer);
  EXPECT_TRUE(model.IsShown(WindowId::F_Risultato));
  EXPECT_EQ(Caption(F_Risultato::T_Giuste), "2");
  EXPECT_EQ(Caption(F_Risultato::T_Totali), "3");
  // The mark is ten times the share of right answers: 2 of 3 gives 6.666..., written with 15
  // significant digits.
  EXPECT_EQ(Caption(F_Risultato::T_Voto), "6.66666666666667");
  EXPECT_EQ(Caption(F_Risultato::T_Incitamento),
            english ? "Ok, you are good !" : "Continua cosi !");
  EXPECT_EQ(Caption(F_Risultato::L_Voto), english ? "Mark:" : "Voto:");
  EXPECT_EQ(Question(), c.laterQuestion) << "no question is composed after the last";
  EXPECT_EQ(platform.seedings, 1);
  EXPECT_TRUE(platform.boxes.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, KindTest,
    ::testing::Combine(
        ::testing::Values(
            KindCase{"Addition", F_Principale::O_Addizioni, "6 + 4", "10", "3 + 8", "11"},
            KindCase{"Subtraction", F_Principale::O_Sottrazioni, "10 - 4", "6", "11 - 8", "3"},
            KindCase{"Multiplication", F_Principale::O_Moltiplicazioni, "6 X 4", "24", "3 X 8",
                     "24"},
            // The first division divides by the first draw, later ones by the second.
            KindCase{"Division", F_Principale::O_Divisioni, "24 : 6", "4", "24 : 8", "3"}),
        ::testing::Bool()),
    [](const auto& row) {
      return std::string(std::get<0>(row.param).name) +
             (std::get<1>(row.param) ? "InEnglish" : "InItalian");
    });

// No option is clicked, so this relies on the state the program starts with. Both draws are 10 x
// 0.5 + 1 = 6.
TEST_F(QuizTest, AQuizStartedBeforeAnyOptionWasTouchedAsksAdditions) {
  StartQuiz("10", "1", {0.5f, 0.5f});
  EXPECT_EQ(Question(), "6 + 6");
}

// Choosing an option writes the operation symbol into the question window, and that write alone
// creates the window, still hidden. The Exists check has to come before anything else touches
// F_Imput, or it would no longer prove that the click did it.
TEST_F(QuizTest, AnOptionClickedBeforeTheQuestionWindowExistedLeavesItsSymbolThere) {
  ASSERT_FALSE(model.Exists(WindowId::F_Imput));
  model.PlayerSelect(F_Principale::O_Moltiplicazioni);
  EXPECT_TRUE(model.Exists(WindowId::F_Imput));
  EXPECT_FALSE(model.IsShown(WindowId::F_Imput));
  EXPECT_EQ(Caption(F_Imput::T_Simbolo), "X");
  model.PlayerSelect(F_Principale::O_Addizioni);
  EXPECT_EQ(Caption(F_Imput::T_Simbolo), "+");
}

// ---- The draws.

struct DrawCase {
  // The text as typed, not a number: both draws parse it themselves, which is how "2.5" and
  // negative values reach them.
  const char* largest;
  float r;
  std::int32_t rounding;
  double floor;
};

class DrawTest : public ::testing::TestWithParam<DrawCase> {};

TEST_P(DrawTest, RoundingAndFloorDraws) {
  const DrawCase& c = GetParam();
  testing::ScriptedPlatform random;
  random.randoms = {c.r, c.r};
  EXPECT_EQ(quiz::RoundingDraw(c.largest, random), c.rounding);
  EXPECT_EQ(quiz::FloorDraw(c.largest, random), c.floor);
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, DrawTest,
    ::testing::Values(DrawCase{"10", 0.0f, 1, 1}, DrawCase{"10", kAlmostOne, 11, 10},
                      DrawCase{"10", 0.05f, 2, 1}, DrawCase{"10", 0.95f, 10, 10},
                      DrawCase{"0", 0.0f, 1, 1}, DrawCase{"0", kAlmostOne, 1, 1},
                      DrawCase{"-10", kAlmostOne, -9, -9}, DrawCase{"-10", 0.5f, -4, -4},
                      DrawCase{"-10", 0.0f, 1, 1}, DrawCase{"-1", 0.5f, 0, 0},
                      DrawCase{"-1", 0.25f, 1, 0}, DrawCase{"2.5", 0.5f, 2, 2}),
    [](const auto& row) {
      // The same largest operand appears with several random values, so the value has to be in the
      // name too: GoogleTest requires unique names within a suite.
      char r[32];
      std::snprintf(r, sizeof r, "%.8g", static_cast<double>(row.param.r));
      return "Largest" + testing::RowName(row.param.largest) + "_Random" + testing::RowName(r);
    });

TEST(Draws, CoverTheirRangesWithHalfWeightEndsForTheRoundingDraw) {
  testing::ScriptedPlatform random;
  std::mt19937 generator(12345);
  // Keeps the top 24 of the generator's 32 bits and scales them by 2^-24. A float holds 24
  // significant bits, so the result is exact and stays below 1; more bits could round up to 1. The
  // fixed seed makes the counts the same on each run.
  random.fallback = [&] { return static_cast<float>(generator() >> 8) * 0x1p-24f; };
  std::map<std::int32_t, int> rounding;
  std::map<double, int> floor;
  constexpr int kDraws = 200000;
  for (int i = 0; i < kDraws; ++i) {
    ++rounding[quiz::RoundingDraw("10", random)];
    ++floor[quiz::FloorDraw("10", random)];
  }
  ASSERT_EQ(rounding.begin()->first, 1);
  ASSERT_EQ(rounding.rbegin()->first, 11);
  ASSERT_EQ(rounding.size(), 11u);
  // 10 x r + 1 runs from 1 up to, but not including, 11. Floor cuts this into ten equal parts of
  // about 20000 draws each. Rounding gives 1 only the stretch up to 1.5 and 11 only the one from
  // 10.5, so these two get about 10000 each.
  double middle = kDraws / 10.0;
  for (auto [value, count] : rounding) {
    double expected = (value == 1 || value == 11) ? middle / 2 : middle;
    EXPECT_NEAR(count, expected, expected * 0.05) << value;
  }
  ASSERT_EQ(floor.begin()->first, 1);
  ASSERT_EQ(floor.rbegin()->first, 10);
  for (auto [value, count] : floor) EXPECT_NEAR(count, middle, middle * 0.05) << value;
}

// With a largest operand of 0 the sum is 0 x r + 1 = 1 whatever the random value, for both sorts
// of draw. Later tests use "0" for this reason: the question stays 1 + 1 and "2" stays right.
TEST_F(QuizTest, LargestOperandZeroAsksOnePlusOneAndItsKin) {
  const std::pair<ControlId, const char*> kinds[] = {{F_Principale::O_Addizioni, "1 + 1"},
                                                     {F_Principale::O_Sottrazioni, "2 - 1"},
                                                     {F_Principale::O_Moltiplicazioni, "1 X 1"},
                                                     {F_Principale::O_Divisioni, "1 : 1"}};
  for (auto [option, question] : kinds) {
    model.PlayerSelect(option);
    StartQuiz("0", "2", {0.3f, 0.9f});
    EXPECT_EQ(Question(), question);
    // -5 is wrong for all four kinds, and a count of 2 keeps the quiz going after it, so the
    // second question, made with floor draws, can be seen.
    Answer("-5", {0.7f, 0.1f});
    EXPECT_EQ(Question(), question);
    model.PlayerEscape(WindowId::F_Imput);
  }
}

// ---- Quiz start.

TEST_F(QuizTest, StartWritesCountersAndQuestionBeforeShowingTheQuestionWindow) {
  StartQuiz("10", "5", {0.5f, 0.25f});
  ASSERT_EQ(seen.shown.back(), WindowId::F_Imput);
  // Both counters are zeroed, then the operands written, then the window shown.
  std::vector<ControlId> expected = {F_Risultato::T_Giuste, F_Risultato::T_Totali, F_Imput::T_I1,
                                     F_Imput::T_I2};
  // Main window writes come from filling in the form, and the two captions left out are not part
  // of what is checked here. Comparing the whole remaining list also proves that the start does
  // not write to the answer box.
  std::vector<ControlId> writes;
  for (ControlId c : seen.changed)
    if (c.window != WindowId::F_Principale && c != F_Imput::L_Quanto && c != F_Imput::Cm_Annulla)
      writes.push_back(c);
  EXPECT_EQ(writes, expected);
  EXPECT_EQ(Caption(F_Risultato::T_Giuste), "0");
  EXPECT_EQ(Caption(F_Risultato::T_Totali), "0");
  EXPECT_FALSE(model.IsShown(WindowId::F_Risultato));
}

class UnusableLargestOperand : public ::testing::TestWithParam<const char*>,
                               public ProgramFixture {};

// The windows must not even exist afterwards: touching a counter would have created F_Risultato,
// so the draws have to succeed before anything is reset. The random value matters for the numeric
// rows. With 0.9, "3e9" gives about 2.7e9, beyond the 32-bit result of the rounding draw, while
// 0.5 would give 1.5e9, which fits.
TEST_P(UnusableLargestOperand, ShowsTheStartMessageAndWritesNothing) {
  platform.fallback = [] { return 0.9f; };
  StartQuiz(GetParam(), "1", {});
  ASSERT_EQ(platform.boxes.size(), 1u);
  EXPECT_EQ(platform.boxes[0].text, language::kStartMessage);
  EXPECT_EQ(platform.boxes[0].buttons, Buttons::Ok);
  EXPECT_EQ(platform.boxes[0].title, "Contabrio");
  EXPECT_FALSE(model.Exists(WindowId::F_Risultato));
  EXPECT_FALSE(model.Exists(WindowId::F_Imput));
  EXPECT_EQ(model.InputWindow(), WindowId::F_Principale);
}

INSTANTIATE_TEST_SUITE_P(Texts, UnusableLargestOperand,
                         ::testing::Values("", "   ", "abc", "1e300", "3e9", "1,5", "-3e9"),
                         [](const auto& row) { return testing::RowName(row.param); });

// The first quiz leaves 1 right of 2 and the question 6 + 6. The start with "x" fails before the
// counters are zeroed, so the old figures and the old question remain behind the message.
TEST_F(QuizTest, AFailedStartKeepsThePreviousQuizCounters) {
  StartQuiz("10", "5", {0.5f, 0.25f});
  Answer("10", {0.5f, 0.5f});
  Answer("1", {0.5f, 0.5f});
  model.PlayerEscape(WindowId::F_Imput);
  ASSERT_FALSE(model.IsShown(WindowId::F_Imput));
  platform.fallback = [] { return 0.5f; };
  StartQuiz("x", "5", {});
  EXPECT_EQ(platform.boxes.size(), 1u);
  EXPECT_EQ(Caption(F_Risultato::T_Giuste), "1");
  EXPECT_EQ(Caption(F_Risultato::T_Totali), "2");
  EXPECT_EQ(Question(), "6 + 6");
  EXPECT_FALSE(model.IsShown(WindowId::F_Imput));
}

// The count is only compared with the counter text after an answer, so even an empty or wordy one
// opens the question window without a message.
TEST_F(QuizTest, TheNumberOfQuestionsIsNotReadAtTheStart) {
  for (const char* questions : {"0", "letters", ""}) {
    StartQuiz("10", questions, {0.5f, 0.5f});
    EXPECT_TRUE(model.IsShown(WindowId::F_Imput)) << questions;
    model.PlayerEscape(WindowId::F_Imput);
  }
  EXPECT_TRUE(platform.boxes.empty());
}

// Only a judged answer empties the box; neither Escape nor a new start does. The "12" therefore
// survives both, while the counters go back to 0. Leaving with Escape also skips the result
// window.
TEST_F(QuizTest, AnAnswerLeftTypedIsStillThereInTheNextQuiz) {
  StartQuiz("10", "3", {0.5f, 0.25f});
  Answer("10", {0.5f, 0.5f});
  model.PlayerType(F_Imput::T_valore, "12");
  model.PlayerEscape(WindowId::F_Imput);
  EXPECT_FALSE(model.IsShown(WindowId::F_Risultato));
  EXPECT_EQ(Caption(F_Risultato::T_Totali), "1");
  StartQuiz("10", "3", {0.5f, 0.25f});
  EXPECT_EQ(model.Text(F_Imput::T_valore), "12");
  EXPECT_EQ(Caption(F_Risultato::T_Totali), "0");
  EXPECT_EQ(Caption(F_Risultato::T_Giuste), "0");
}

// ---- Answers, the end test and the mark.

TEST_F(QuizTest, AFractionalAnswerIsRoundedHalvesToEven) {
  // The same two random values give 6 + 4 first and 6 + 3 later: 10 x 0.25 + 1 = 3.5 rounds to the
  // even 4 in the first question and is floored to 3 after that.
  StartQuiz("10", "9", {0.5f, 0.25f});  // 6 + 4
  Answer("9.5", {0.5f, 0.25f});         // rounds to 10: right; next 6 + 3
  EXPECT_EQ(Caption(F_Risultato::T_Giuste), "1");
  EXPECT_EQ(Question(), "6 + 3");
  Answer("8.5", {0.5f, 0.25f});  // rounds to 8: wrong
  EXPECT_EQ(Caption(F_Risultato::T_Giuste), "1");
  Answer(" 9 ", {0.5f, 0.25f});  // blanks around a number are accepted
  EXPECT_EQ(Caption(F_Risultato::T_Giuste), "2");
}

class EndTest : public ::testing::TestWithParam<const char*>, public ProgramFixture {};

// The end test compares texts, not numbers. Five answers carry the counter past 3, so if "03" or
// "3.0" were read as a number the quiz would end at the third. "0" does not match either, since
// the counter already reads "1" at the first comparison.
TEST_P(EndTest, AQuestionCountThatIsNotTheCounterTextNeverEndsTheQuiz) {
  platform.fallback = [] { return 0.5f; };
  StartQuiz("0", GetParam(), {});
  for (int i = 0; i < 5; ++i) Answer("2");
  EXPECT_FALSE(model.IsShown(WindowId::F_Risultato));
  EXPECT_EQ(Caption(F_Risultato::T_Totali), "5");
}

INSTANTIATE_TEST_SUITE_P(Texts, EndTest,
                         ::testing::Values("03", " 3", "3 ", "3.0", "0", "-2", "", "tre"),
                         [](const auto& row) { return testing::RowName(row.param); });

TEST_F(QuizTest, QuestionCountThreeEndsAfterTheThirdAnswerWhateverTheAnswers) {
  platform.fallback = [] { return 0.5f; };
  StartQuiz("0", "3", {});
  Answer("7");
  Answer("2");
  EXPECT_FALSE(model.IsShown(WindowId::F_Risultato));
  Answer("7");
  EXPECT_TRUE(model.IsShown(WindowId::F_Risultato));
  EXPECT_EQ(Caption(F_Risultato::T_Voto), "3.33333333333333");
  EXPECT_EQ(Caption(F_Risultato::T_Incitamento), "Puoi fare di meglio !");
  // The result window lies over the question window.
  EXPECT_EQ(model.ModalStack(), (std::vector{WindowId::F_Imput, WindowId::F_Risultato}));
  // Leaving the result closes the question window under it as well, so the player lands on the
  // main window and not on an old question.
  model.PlayerEnter(WindowId::F_Risultato);
  EXPECT_FALSE(model.IsShown(WindowId::F_Risultato));
  EXPECT_FALSE(model.IsShown(WindowId::F_Imput));
  EXPECT_EQ(model.InputWindow(), WindowId::F_Principale);
}

// The rows close in on the limit for praise from both sides: 5 of 9 gives 5.55... and is not good,
// while 3 of 5 gives exactly 6 and is.
struct MarkCase {
  int correct;
  int asked;
  const char* mark;
  bool good;
};

class MarkTest : public ::testing::TestWithParam<MarkCase>, public ProgramFixture {};

TEST_P(MarkTest, TheMarkAsShownDecidesTheEncouragement) {
  const MarkCase& c = GetParam();
  platform.fallback = [] { return 0.5f; };
  StartQuiz("0", NumberToText(std::int32_t{c.asked}), {});  // every question is 1 + 1
  // The right answers come first and the wrong ones after. The count was written with NumberToText
  // so that it matches the counter text at the last answer.
  for (int i = 0; i < c.asked; ++i) Answer(i < c.correct ? "2" : "3");
  ASSERT_TRUE(model.IsShown(WindowId::F_Risultato));
  EXPECT_EQ(Caption(F_Risultato::T_Voto), c.mark);
  EXPECT_EQ(Caption(F_Risultato::T_Incitamento),
            c.good ? "Continua cosi !" : "Puoi fare di meglio !");
}

INSTANTIATE_TEST_SUITE_P(Marks, MarkTest,
                         ::testing::Values(MarkCase{1, 1, "10", true}, MarkCase{0, 1, "0", false},
                                           MarkCase{3, 5, "6", true}, MarkCase{6, 10, "6", true},
                                           MarkCase{2, 3, "6.66666666666667", true},
                                           MarkCase{5, 9, "5.55555555555556", false},
                                           MarkCase{0, 4, "0", false},
                                           MarkCase{1, 11, "0.909090909090909", false}),
                         [](const auto& row) {
                           return std::to_string(row.param.correct) + "RightOf" +
                                  std::to_string(row.param.asked);
                         });

// ---- The two error traps.

class UnreadableAnswer : public ::testing::TestWithParam<const char*>, public ProgramFixture {};

// "1e10", "2147483648" and "-2147483649" are well-formed numbers, but lie outside 32 bits and get
// the same message as plain words. The answer is not counted and the typed text stays, so the
// player can correct it.
TEST_P(UnreadableAnswer, ShowsTheAnswerMessageAndChangesNothing) {
  StartQuiz("10", "3", {0.5f, 0.25f});
  Answer(GetParam());
  ASSERT_EQ(platform.boxes.size(), 1u);
  EXPECT_EQ(platform.boxes[0].text, language::kAnswerMessage);
  EXPECT_EQ(platform.boxes[0].buttons, Buttons::Ok);
  EXPECT_EQ(platform.boxes[0].title, "Contabrio");
  EXPECT_EQ(model.Text(F_Imput::T_valore), GetParam());
  EXPECT_EQ(Question(), "6 + 4");
  EXPECT_EQ(Caption(F_Risultato::T_Giuste), "0");
  EXPECT_EQ(Caption(F_Risultato::T_Totali), "0");
  EXPECT_TRUE(model.IsShown(WindowId::F_Imput));
}

INSTANTIATE_TEST_SUITE_P(Texts, UnreadableAnswer,
                         ::testing::Values("", " ", "dieci", "10a", "1e10", "2147483648",
                                           "-2147483649", "½"),
                         [](const auto& row) { return testing::RowName(row.param); });

// 99999 x almost 1 + 1 rounds to 100000, so the dividend shown is 10^10, above the 32-bit limit of
// 2147483647. Even the right answer, 100000, cannot be judged, and this counts as an unreadable
// number, not as an overflow.
TEST_F(QuizTest, ADividendBeyond32BitsGivesTheAnswerMessageAtEveryAttempt) {
  model.PlayerSelect(F_Principale::O_Divisioni);
  StartQuiz("99999", "3", {kAlmostOne, kAlmostOne});  // A = B = 100000
  EXPECT_EQ(Question(), "10000000000 : 100000");
  Answer("100000");
  Answer("100000");
  ASSERT_EQ(platform.boxes.size(), 2u);
  EXPECT_EQ(platform.boxes[1].text, language::kAnswerMessage);
  EXPECT_EQ(Caption(F_Risultato::T_Totali), "0");
}

// Here both operands fit in 32 bits and only their product, 10^10, does not. That leads to the
// yes/no prompt instead of the answer message. After No the question, the typed text and the
// counters are as before, so the same answer brings the prompt again.
TEST_F(QuizTest, AnOverflowingProductAsksToCloseNoKeepsTheQuestionYesEnds) {
  model.PlayerSelect(F_Principale::O_Moltiplicazioni);
  StartQuiz("99999", "3", {kAlmostOne, kAlmostOne});
  EXPECT_EQ(Question(), "100000 X 100000");
  // The fixture has a method named Answer too. Before "::" the language looks up only types and
  // namespaces, so this finds the enumeration.
  platform.answers = {Answer::No, Answer::No};
  Answer("0");
  Answer("0");
  ASSERT_EQ(platform.boxes.size(), 2u);
  EXPECT_EQ(platform.boxes[0].text, language::kOverflowMessage);
  EXPECT_EQ(platform.boxes[0].buttons, Buttons::YesNo);
  EXPECT_EQ(platform.boxes[0].title, "Chiudo il programma?");
  EXPECT_EQ(model.Text(F_Imput::T_valore), "0");
  EXPECT_EQ(Caption(F_Risultato::T_Totali), "0");
  EXPECT_FALSE(model.Ended());

  platform.answers = {Answer::Yes};
  Answer("0");
  EXPECT_TRUE(model.Ended());
  EXPECT_EQ(platform.endings, 1);
  EXPECT_FALSE(model.IsShown(WindowId::F_Imput));
  EXPECT_FALSE(model.IsShown(WindowId::F_Principale));
  // Nothing is delivered after the end.
  model.Raise(WindowId::F_Principale, F_Principale::Cm_Si.index, Event::Click);
  // The count stays at the one seeding of the quiz started above, which shows that the click had
  // no effect.
  EXPECT_EQ(platform.seedings, 1);
}

// Halves round to even, so -1 x 0.5 + 1 = 0.5 becomes 0 for both operands. The numbers can all be
// read; it is the division by 0 that fails, and it brings the same prompt as an overflow.
TEST_F(QuizTest, AZeroDivisorAsksToClose) {
  model.PlayerSelect(F_Principale::O_Divisioni);
  StartQuiz("-1", "3", {0.5f, 0.5f});  // A = B = round(0.5) = 0
  EXPECT_EQ(Question(), "0 : 0");
  platform.answers = {Answer::No};
  Answer("0");
  ASSERT_EQ(platform.boxes.size(), 1u);
  EXPECT_EQ(platform.boxes[0].text, language::kOverflowMessage);
  EXPECT_EQ(Caption(F_Risultato::T_Totali), "0");
}

// The counters stop at 32767, the largest 16-bit signed value. The single wrong answer keeps the
// right-answer counter one behind, so at the 32768th answer it can still step to 32767 while the
// question counter cannot. This shows the order of the two steps, and that the first is not undone
// when the second fails.
TEST_F(QuizTest, TheQuestionCounterOverflowsAtThe32768thAnswer) {
  platform.fallback = [] { return 0.5f; };
  platform.answers = {Answer::No};
  // "never" can equal no counter text, so the quiz runs on until the overflow.
  StartQuiz("0", "never", {});
  Answer("3");  // one wrong answer, the rest right
  for (int i = 1; i < 32767; ++i) Answer("2");
  EXPECT_TRUE(platform.boxes.empty());
  EXPECT_EQ(Caption(F_Risultato::T_Totali), "32767");
  EXPECT_EQ(Caption(F_Risultato::T_Giuste), "32766");
  Answer("2");
  ASSERT_EQ(platform.boxes.size(), 1u);
  EXPECT_EQ(platform.boxes[0].text, language::kOverflowMessage);
  // The right answer was counted before the question counter failed.
  EXPECT_EQ(Caption(F_Risultato::T_Giuste), "32767");
  EXPECT_EQ(Caption(F_Risultato::T_Totali), "32767");
  EXPECT_EQ(model.Text(F_Imput::T_valore), "2");
  EXPECT_EQ(platform.boxes[0].buttons, Buttons::YesNo);
  EXPECT_EQ(platform.boxes[0].title, language::kOverflowTitle);

  // From here every answer, right or wrong, brings the prompt and counts
  // nothing: a right one fails on the correct-answer counter, a wrong one
  // on the question counter. The quiz never reaches its result.
  platform.answers = {Answer::No, Answer::No, Answer::Yes};
  for (const char* answer : {"2", "5"}) {
    const std::string question = Question();
    Answer(answer);
    EXPECT_EQ(platform.boxes.back().text, language::kOverflowMessage) << answer;
    EXPECT_EQ(Caption(F_Risultato::T_Giuste), "32767") << answer;
    EXPECT_EQ(Caption(F_Risultato::T_Totali), "32767") << answer;
    EXPECT_EQ(model.Text(F_Imput::T_valore), answer);
    EXPECT_EQ(Question(), question);
  }
  EXPECT_EQ(platform.boxes.size(), 3u);
  EXPECT_FALSE(model.IsShown(WindowId::F_Risultato));
  EXPECT_EQ(model.ModalStack(), std::vector{WindowId::F_Imput});
  Answer("2");
  EXPECT_TRUE(model.Ended());
  EXPECT_EQ(platform.endings, 1);
}

}  // namespace
}  // namespace contabrio
