// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzzes whole quizzes: the largest operand, the number of questions, the
// random values and every typed answer come from the input, and each press
// of Enter is checked against what the rules say it must do.
//
// The input is lines separated by '\n':
//   1. the operation: its first byte picks the option button ('+', '-', 'X'
//      and ':' their own, any other byte by its value modulo 4); a 'Y'
//      anywhere in the line answers Yes to the overflow prompt, which ends the
//      program, and an 'E' switches the display language to English first
//   2. typed into the largest operand, T_Difficolta
//   3. typed into the number of questions, T_Numero
//   4. the random values, one per byte b: b / 256, but 255 gives the largest
//      float below 1; used in turn and over again (no bytes: always 0.5)
//   5. and on: answers, each typed into T_valore and sent with Enter. When no
//      quiz is running the line starts a new one instead. A line
//      "*<count>r" answers right <count> times over, and "*<count><text>"
//      types <text> <count> times over, so that the counters reach their
//      16-bit edge; each answer is checked as any other. Such lines answer
//      at most 40,000 times in all.
//
// The whole quiz is played twice: in the C locale, and again with a locale
// that writes numbers with a decimal comma, which the program must ignore.
// The second time the lines that answer many times answer at most 2,000
// times in all: the counters' edge is the first play's.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/conversions.h"
#include "language/language.h"
#include "quiz/operations.h"
#include "reference.h"
#include "support/scripted_platform.h"
#include "windows/designs.h"

namespace {

using namespace contabrio;
using contabrio::testing::ScriptedPlatform;

#define REQUIRE(condition, what)                                                           \
  do {                                                                                     \
    if (!(condition)) {                                                                    \
      std::fprintf(stderr, "VIOLATED: %s\n  (%s, line %d)\n", what, #condition, __LINE__); \
      std::abort();                                                                        \
    }                                                                                      \
  } while (false)

std::vector<std::string_view> Lines(std::string_view input) {
  std::vector<std::string_view> lines;
  while (true) {
    std::size_t end = input.find('\n');
    lines.push_back(input.substr(0, end));
    if (end == std::string_view::npos) return lines;
    input.remove_prefix(end + 1);
  }
}

// What a question shows for an operand: the number, or "inf" and "-inf" for
// a sum or product beyond the double range.
bool ShowsOperand(const std::string& caption, double value) {
  if (std::isinf(value)) return caption == (value > 0 ? "inf" : "-inf");
  return reference::Number(caption) == value;
}

// The two operands a question shows for its two draws: first, second.
struct Operands {
  double first, second;
};
Operands Shown(char symbol, double a, double b, bool firstQuestion) {
  switch (symbol) {
    case '-': return {a + b, b};
    case ':': return {a * b, firstQuestion ? a : b};
    default: return {a, b};  // '+' and 'X'
  }
}

class Quiz {
 public:
  Quiz(std::string_view input, long repeats)
      : lines_(Lines(input)), model_(windows::Program(), platform_), repeats_(repeats) {
    std::string_view head = lines_[0];
    const char pick = head.empty() ? '+' : head[0];
    static constexpr char kSymbols[] = {'+', '-', 'X', ':'};
    symbol_ = (pick == '+' || pick == '-' || pick == 'X' || pick == ':')
                  ? pick
                  : kSymbols[static_cast<unsigned char>(pick) % 4];
    yes_ = head.find('Y') != std::string_view::npos;
    english_ = head.find('E') != std::string_view::npos;
    if (lines_.size() > 3) randoms_ = lines_[3];

    platform_.fallback = [this] {
      float r = 0.5f;
      if (!randoms_.empty()) {
        const auto b = static_cast<unsigned char>(randoms_[next_++ % randoms_.size()]);
        r = b == 255 ? 0x1.fffffep-1f : static_cast<float>(b) / 256.0f;
      }
      drawn_.push_back(r);
      return r;
    };
    platform_.answerer = [this](const testing::ShownBox&) {
      return yes_ ? Answer::Yes : Answer::No;
    };
  }

  void Play() {
    using namespace F_Principale;
    model_.Start();
    if (english_) model_.PlayerClick(C_Lingua);
    static constexpr ControlId kOptions[] = {O_Addizioni, O_Sottrazioni, O_Moltiplicazioni,
                                             O_Divisioni};
    model_.PlayerSelect(kOptions[std::string_view("+-X:").find(symbol_)]);
    REQUIRE(model_.Caption(F_Imput::T_Simbolo) == std::string(1, symbol_),
            "the option click writes its operator symbol");
    model_.PlayerType(T_Difficolta, lines_.size() > 1 ? lines_[1] : "10");
    model_.PlayerType(T_Numero, lines_.size() > 2 ? lines_[2] : "1");
    largest_ = reference::Number(model_.Text(T_Difficolta));

    StartQuiz();
    for (std::size_t i = 4; i < lines_.size() && !model_.Ended(); ++i) {
      std::string_view line = lines_[i];
      if (!model_.IsShown(WindowId::F_Imput)) {
        StartQuiz();
      } else if (line.starts_with('*')) {
        line.remove_prefix(1);
        long count = 0;
        while (!line.empty() && line[0] >= '0' && line[0] <= '9') {
          count = std::min(100000L, count * 10 + (line[0] - '0'));
          line.remove_prefix(1);
        }
        const bool right = line == "r";
        count = std::min(count, repeats_);
        repeats_ -= count;
        for (long k = 0; k < count && model_.IsShown(WindowId::F_Imput) && !model_.Ended(); ++k)
          SendAnswer(right ? RightAnswer() : std::string(line));
      } else {
        SendAnswer(line);
      }
    }
  }

 private:
  std::string Text(ControlId c) { return model_.Text(c); }
  std::string Caption(ControlId c) { return model_.Caption(c); }

  // The right answer to the question shown, worked out here; "0" when an
  // operand cannot be read.
  std::string RightAnswer() {
    const auto x = reference::Long(Caption(F_Imput::T_I1));
    const auto y = reference::Long(Caption(F_Imput::T_I2));
    if (!x || !y) return "0";
    const std::int64_t a = *x, b = *y;
    switch (symbol_) {
      case '+': return std::to_string(a + b);
      case '-': return std::to_string(a - b);
      case 'X': return std::to_string(a * b);
      default: return std::to_string(b == 0 ? 0 : a / b);
    }
  }

  // Everything an answer or a failed start may not change.
  struct Snapshot {
    std::string answer, first, second, correct, asked, mark, encouragement;
    bool operator==(const Snapshot&) const = default;
  };
  Snapshot Take() {
    return {Text(F_Imput::T_valore),
            Caption(F_Imput::T_I1),
            Caption(F_Imput::T_I2),
            Caption(F_Risultato::T_Giuste),
            Caption(F_Risultato::T_Totali),
            Caption(F_Risultato::T_Voto),
            Caption(F_Risultato::T_Incitamento)};
  }

  bool NewBox(std::size_t before, std::string_view text, Buttons buttons, std::string_view title) {
    if (platform_.boxes.size() != before + 1) return false;
    const testing::ShownBox& box = platform_.boxes.back();
    return box.text == text && box.buttons == buttons && box.title == title;
  }

  // A rounding draw with the next random value, or nothing when it fails.
  std::optional<std::int32_t> RoundingDraw(std::size_t at) {
    REQUIRE(at < drawn_.size(), "the start draws a random value for each operand");
    double rounded = reference::HalvesToEven(*largest_ * static_cast<double>(drawn_[at]) + 1.0);
    if (!(rounded >= -2147483648.0 && rounded <= 2147483647.0)) return std::nullopt;
    return static_cast<std::int32_t>(rounded);
  }

  void StartQuiz() {
    const Snapshot before = Take();
    const std::size_t boxes = platform_.boxes.size(), draws = drawn_.size();
    const int seedings = platform_.seedings;
    model_.PlayerEnter(WindowId::F_Principale);
    REQUIRE(platform_.seedings == seedings + 1, "every start seeds the generator once");

    std::optional<std::int32_t> a, b;
    if (largest_) a = RoundingDraw(draws);
    if (a) b = RoundingDraw(draws + 1);
    if (!b) {
      REQUIRE(NewBox(boxes, language::kStartMessage, Buttons::Ok, language::kProgramTitle),
              "a start that cannot draw shows the start message");
      REQUIRE(drawn_.size() == draws + (a ? 2 : 1), "a failed draw stops the start");
      REQUIRE(Take() == before, "a failed start writes nothing");
      REQUIRE(model_.ModalStack().empty(), "a failed start shows no window");
      return;
    }
    REQUIRE(platform_.boxes.size() == boxes, "a start that can draw shows no message");
    REQUIRE(drawn_.size() == draws + 2, "a start draws two values");
    REQUIRE(model_.ModalStack() == std::vector{WindowId::F_Imput},
            "a start shows the question window over the main window");
    REQUIRE(Caption(F_Risultato::T_Giuste) == "0" && Caption(F_Risultato::T_Totali) == "0",
            "a start zeroes both counters");
    // A sum or product beyond 32 bits is carried on as a double, which holds
    // a product beyond 2^53 only to 53 bits.
    const Operands shown = Shown(symbol_, *a, *b, true);
    const auto first = reference::Number(Caption(F_Imput::T_I1));
    REQUIRE(first && *first == shown.first, "the first question's first operand");
    REQUIRE(Caption(F_Imput::T_I2) == std::to_string(static_cast<std::int32_t>(shown.second)),
            "the first question's second operand");
    REQUIRE(Text(F_Imput::T_valore) == before.answer, "a start leaves the answer box as it was");
  }

  void SendAnswer(std::string_view typed) {
    model_.PlayerType(F_Imput::T_valore, typed);
    const Snapshot before = Take();
    const std::size_t boxes = platform_.boxes.size(), draws = drawn_.size();
    const auto answer = reference::Long(before.answer);
    const auto first = reference::Long(before.first);
    const auto second = reference::Long(before.second);
    const auto correct = reference::Integer(before.correct);
    const auto asked = reference::Integer(before.asked);
    model_.PlayerEnter(WindowId::F_Imput);

    if (!answer || !first || !second || !correct || !asked) {
      REQUIRE(NewBox(boxes, language::kAnswerMessage, Buttons::Ok, language::kProgramTitle),
              "an unreadable answer or operand shows the answer message");
      REQUIRE(Take() == before, "an unreadable answer changes nothing");
      REQUIRE(model_.ModalStack() == std::vector{WindowId::F_Imput},
              "the question stays shown after the answer message");
      return;
    }

    // The check in 64 bits: a result outside 32 bits is an overflow.
    const std::int64_t x = *first, y = *second, z = *answer;
    const auto fits = [](std::int64_t v) { return v >= INT32_MIN && v <= INT32_MAX; };
    std::optional<bool> right;  // empty: the check fails
    if (symbol_ == '+' && fits(x + y)) right = x + y == z;
    if (symbol_ == '-' && fits(x - y)) right = x - y == z;
    if (symbol_ == 'X' && fits(x * y)) right = x * y == z;
    if (symbol_ == ':' && y != 0)
      right = static_cast<double>(x) / static_cast<double>(y) == static_cast<double>(z);
    const bool counterFails = right && *right && *correct == 32767;
    const bool askedFails = right && !counterFails && *asked == 32767;
    if (!right || counterFails || askedFails) {
      REQUIRE(NewBox(boxes, language::kOverflowMessage, Buttons::YesNo, language::kOverflowTitle),
              "a failing check or counter asks whether to close");
      if (yes_) {
        REQUIRE(model_.Ended() && platform_.endings == 1, "Yes on the prompt ends the program");
        return;
      }
      Snapshot expected = before;
      if (askedFails && *right) expected.correct = std::to_string(*correct + 1);
      REQUIRE(Take() == expected, "No on the prompt keeps what was written before the failure");
      REQUIRE(model_.ModalStack() == std::vector{WindowId::F_Imput},
              "No on the prompt keeps the question shown");
      return;
    }

    REQUIRE(platform_.boxes.size() == boxes, "a judged answer shows no message");
    const int nowCorrect = *correct + (*right ? 1 : 0), nowAsked = *asked + 1;
    REQUIRE(Caption(F_Risultato::T_Giuste) == std::to_string(nowCorrect),
            "a right answer advances the correct-answer counter, a wrong one does not");
    REQUIRE(Caption(F_Risultato::T_Totali) == std::to_string(nowAsked),
            "every judged answer advances the question counter");
    REQUIRE(Text(F_Imput::T_valore).empty(), "a judged answer empties the answer box");
    REQUIRE(model_.Focus() == F_Imput::T_valore || model_.IsShown(WindowId::F_Risultato),
            "the answer box has the focus for the next answer");

    if (std::to_string(nowAsked) == Text(F_Principale::T_Numero)) {
      CheckResult(nowCorrect, nowAsked);
      REQUIRE(drawn_.size() == draws, "the last answer composes no question");
      REQUIRE(Caption(F_Imput::T_I1) == before.first && Caption(F_Imput::T_I2) == before.second,
              "the last question stays in the question window");
      model_.PlayerEnter(WindowId::F_Risultato);
      REQUIRE(model_.ModalStack().empty() && !model_.IsShown(WindowId::F_Imput),
              "the result window's OK hides both windows");
      return;
    }

    REQUIRE(model_.ModalStack() == std::vector{WindowId::F_Imput},
            "the quiz goes on in the question window");
    REQUIRE(drawn_.size() == draws + 2, "each later question draws two values");
    const double a = std::floor(*largest_ * static_cast<double>(drawn_[draws]) + 1.0);
    const double b = std::floor(*largest_ * static_cast<double>(drawn_[draws + 1]) + 1.0);
    const Operands shown = Shown(symbol_, a, b, false);
    REQUIRE(ShowsOperand(Caption(F_Imput::T_I1), shown.first), "a later question's first operand");
    REQUIRE(ShowsOperand(Caption(F_Imput::T_I2), shown.second),
            "a later question's second operand");
  }

  void CheckResult(int correct, int asked) {
    REQUIRE((model_.ModalStack() == std::vector{WindowId::F_Imput, WindowId::F_Risultato}),
            "the result window comes over the question window");
    const double mark = static_cast<double>(correct) / asked * 10.0;
    const auto shown = reference::Number(Caption(F_Risultato::T_Voto));
    REQUIRE(shown && *shown == (mark == std::floor(mark) ? mark : reference::Rounded15(mark)),
            "the mark is the share of right answers times ten, to 15 digits");
    const bool good = 5 * correct >= 3 * asked;
    const std::string_view expected =
        good ? (english_ ? "Ok, you are good !" : "Continua cosi !")
             : (english_ ? "You can do better!" : "Puoi fare di meglio !");
    REQUIRE(Caption(F_Risultato::T_Incitamento) == expected,
            "the encouragement follows the mark and the display language");
    REQUIRE(Caption(F_Risultato::L_Nome) == Text(F_Principale::T_Nome),
            "the result window shows the player's name");
  }

  std::vector<std::string_view> lines_;
  ScriptedPlatform platform_;
  WindowModel model_;
  char symbol_ = '+';
  bool yes_ = false, english_ = false;
  std::string_view randoms_;
  std::size_t next_ = 0;
  std::vector<float> drawn_;
  std::optional<double> largest_;
  long repeats_;  // answers left to the lines that answer many times
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  Quiz(input, 40000).Play();
  if (reference::CommaLocale comma; comma.Active()) Quiz(input, 2000).Play();
  return 0;
}
