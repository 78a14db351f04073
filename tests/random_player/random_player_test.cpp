// SPDX-License-Identifier: GPL-3.0-or-later
// A random player: long sequences of whatever a child can do (typing any
// text into any box, clicking, Enter, Esc, closing windows, answering the
// prompts either way) played against the window model, with the program's
// rules checked after every move. The program is started afresh whenever
// it ends.
//
// The walk is fixed by its seed, which every failure prints. To replay one,
// or to walk further:
//   CONTABRIO_PLAYER_SEED=<seed> CONTABRIO_PLAYER_STEPS=<steps>
//   tests/random_player/random_player_tests

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "frame/conversions.h"
#include "language/catalogue.h"
#include "language/language.h"
#include "quiz/operations.h"
#include "support/program_rules.h"
#include "support/scripted_platform.h"
#include "windows/designs.h"

namespace contabrio {
namespace {

using testing::ScriptedPlatform;
using testing::ShownBox;

// The first of the four default seeds, and the one whose fingerprint the last test compares, so a
// new value needs a new figure there.
constexpr std::uint64_t kSeed = 20240229;
// Also the length from which a walk must reach the minimum counts at the end of the test.
constexpr long kSteps = 100000;

// Unset and empty both give the fallback. Reading stops at the first character that is not a
// digit, so "12x" gives 12 and "x" gives 0.
std::uint64_t Setting(const char* name, std::uint64_t otherwise) {
  const char* value = std::getenv(name);
  return value && *value ? std::strtoull(value, nullptr, 10) : otherwise;
}

// ---- Reading the model without touching it: Peek creates no window.

const std::string* Peek(const WindowModel& m, ControlId c) { return m.Peek(c); }

// ---- One run of the program, from start to end.

enum class Move {
  Type,
  Enter,
  Escape,
  Click,
  Select,
  Focus,
  Close,
  // Two actions in one move: the computed answer is typed, then Enter is pressed in the question
  // window.
  RightAnswer,
};

// Only the fields its move uses are filled in; the others keep their zero values and mean nothing.
struct Step {
  Move move{};
  ControlId control{};  // for Type, Click, Select, Focus, RightAnswer
  WindowId window{};    // for Enter, Escape, Close
  std::string text{};   // for Type, RightAnswer
};

// The text goes both into failure reports and into the fingerprint, so rewording any of it changes
// the figure the last test expects.
std::string Describe(const Step& s, const WindowModel& m) {
  std::ostringstream out;
  auto name = [&](ControlId c) { return std::string(m.Design(c).name); };
  auto win = [&](WindowId w) { return std::string(m.Design(w).name); };
  // Cuts after 40 bytes, not characters, and writes each byte outside printable ASCII as an
  // escape, so broken UTF-8 cannot garble the report: "à" shows as \xC3\xA0. The loop takes
  // unsigned char because a negative value would print as eight hex digits.
  auto shortText = [](const std::string& t) {
    std::string shown;
    for (unsigned char c : t.substr(0, 40))
      if (c >= 0x20 && c < 0x7F) {
        shown += static_cast<char>(c);
      } else {
        char buffer[8];
        std::snprintf(buffer, sizeof buffer, "\\x%02X", c);
        shown += buffer;
      }
    if (t.size() > 40) shown += "... (" + std::to_string(t.size()) + " bytes)";
    return shown;
  };
  switch (s.move) {
    case Move::Type: out << "type \"" << shortText(s.text) << "\" into " << name(s.control); break;
    case Move::RightAnswer: out << "answer right: \"" << s.text << "\""; break;
    case Move::Enter: out << "Enter in " << win(s.window); break;
    case Move::Escape: out << "Esc in " << win(s.window); break;
    case Move::Close: out << "close " << win(s.window); break;
    case Move::Click: out << "click " << name(s.control); break;
    case Move::Select: out << "select " << name(s.control); break;
    case Move::Focus: out << "focus " << name(s.control); break;
  }
  return out.str();
}

// Told of every show and end while a move is played.
class Watcher : public ModelObserver {
 public:
  // Both lists are emptied by Play before each move, so they hold what that one move did, in
  // order.
  void WindowShown(WindowId w) override { shown.push_back(w); }
  void WindowHidden(WindowId w) override { hidden.push_back(w); }
  void ProgramEnded() override { ++endings; }
  std::vector<WindowId> shown, hidden;
  // Unlike the lists it is not cleared between moves; a Program lives for one run, so it must be
  // exactly 1 when the run is over.
  int endings = 0;
};

// One run with all it depends on. The callbacks hold this object's address and a reference to the
// player's generator, so it must stay where it was built and the generator must outlive it.
struct Program {
  explicit Program(std::mt19937_64& random) : model(windows::Program(), platform) {
    platform.fallback = [&random] {
      // Now and then the very ends of the range, which the rounding draws
      // and the huge operands hinge on.
      const auto pick = random() % 100;
      // Eight draws in a hundred are exactly 0, and four are the largest float below 1, which is 1
      // - 2^-24.
      if (pick < 8) return 0.0f;
      if (pick < 12) return 0x1.fffffep-1f;
      // The shift leaves 24 bits, as many as a float holds exactly, so nothing rounds up to 1: the
      // largest value is 16777215 / 16777216.
      return static_cast<float>(random() >> 40) * 0x1p-24f;
    };
    // Every box takes one draw, even one with only an OK button. Yes comes once in four, and a Yes
    // to the overflow prompt is noted because CheckMove then expects the program to have ended.
    platform.answerer = [this, &random](const ShownBox& box) {
      const Answer answer = random() % 4 == 0 ? Answer::Yes : Answer::No;
      if (box.text == language::kOverflowMessage && answer == Answer::Yes) yesToOverflow = true;
      return answer;
    };
    // Observer and callbacks are in place before the start, so nothing the start shows or draws
    // goes past them.
    model.SetObserver(&watcher);
    model.Start();
  }
  // Platform and watcher are declared before the model that refers to them, so they are built
  // first and destroyed last.
  ScriptedPlatform platform;
  Watcher watcher;
  WindowModel model;
  bool yesToOverflow = false;
};

// One generator feeds the choice of moves, the program's own random numbers and the answers to its
// boxes. The whole walk therefore follows from the seed, and one draw more or less anywhere
// changes all that comes after.
class RandomPlayer {
 public:
  explicit RandomPlayer(std::uint64_t seed) : seed_(seed), random_(seed) {}

  // Stops at the first failure, since later moves would start from a state already known to be
  // broken. When the program ends, a new one goes on with the same generator, not a reseeded one.
  void Walk(long steps) {
    program_ = std::make_unique<Program>(random_);
    CheckState();
    for (step_ = 1; step_ <= steps && !::testing::Test::HasFatalFailure(); ++step_) {
      Play(Choose());
      if (::testing::Test::HasFailure()) return;
      if (program_->model.Ended()) {
        program_ = std::make_unique<Program>(random_);
        // The new program has no quiz yet, so its counters must not be compared with those of the
        // last run.
        quizStarted_ = false;
        CheckState();
      }
    }
  }

  // How often the walk went each way, to show that it got somewhere.
  struct Seen {
    long quizzes = 0, results = 0, menuWindows = 0, startMessages = 0, answerMessages = 0,
         prompts = 0, menuEnds = 0, closeEnds = 0, promptEnds = 0;
  };
  // The loop leaves step_ one past the last move: after a full walk of 20000 it stands at 20001.
  long steps() const { return step_ - 1; }
  const Seen& seen() const { return seen_; }
  // A hash of every move played so far (FNV-1a over their descriptions).
  std::uint64_t fingerprint() const { return fingerprint_; }

 private:
  // Looked up each time because Walk replaces the program; a reference kept across a restart would
  // dangle.
  WindowModel& m() { return program_->model; }

  std::string Where() {
    std::ostringstream out;
    out << "seed " << seed_ << ", step " << step_ << " (replay with CONTABRIO_PLAYER_SEED=" << seed_
        << "); the last moves:";
    for (const std::string& d : recent_) out << "\n    " << d;
    return out.str();
  }

  // ---- Choosing a move.

  std::uint64_t Below(std::uint64_t n) { return random_() % n; }
  // The list has to hold at least one item, and one call takes exactly one draw.
  template <class T>
  T OneOf(std::initializer_list<T> items) {
    return *(items.begin() + Below(items.size()));
  }

  // Picks from the window's whole design, whether or not the control can be used at that moment.
  // The window must have at least one control, as Below(0) would divide by zero.
  ControlId AnyControl(WindowId window) {
    return {window, static_cast<std::uint8_t>(Below(m().Design(window).controls.size()))};
  }
  // Relies on the window ids running from 0 without gaps. The window drawn may well not be up.
  WindowId AnyWindow() { return static_cast<WindowId>(Below(kWindowCount)); }
  // Mostly the window that takes input; now and then one that does not.
  WindowId TargetWindow() { return Below(10) < 8 ? m().InputWindow() : AnyWindow(); }

  // Small numbers keep quizzes going; the fixed lists probe how numbers are written and where they
  // stop fitting.
  std::string Number() {
    switch (Below(6)) {
      case 0: return std::to_string(static_cast<int>(Below(12)));
      case 1: return std::to_string(-static_cast<int>(Below(12)));
      case 2: return std::to_string(static_cast<long>(Below(100000)));
      case 3:
        // Different spellings of numbers, then values on both sides of the 16-bit and 32-bit
        // limits. The last one is 99999 times 99999.
        return OneOf<const char*>({"2.5", "3.5", "-2.5", ".5", "5.", "1e3", "1E-2", "+7", "007",
                                   "2147483647", "2147483648", "-2147483649", "32767", "32768",
                                   "9999800001"});
      case 4:
        // 46340 squared is 2147395600 and still fits 32 bits, while 46341 squared is 2147488281
        // and does not. 1e300 and 9e307 are near the top of a double's range, and 1e-400 is too
        // small for one and reads as 0.
        return OneOf<const char*>(
            {"99999", "46341", "46340", "1e300", "9e307", "-1", "-10", "1e-400", "0", "0.5"});
      default: return std::to_string(static_cast<int>(Below(21)));
    }
  }

  // Eight cases in twenty are awkward text and the other twelve are numbers, since a walk of
  // nothing but nonsense would hardly get past the first window.
  std::string AnyText() {
    switch (Below(20)) {
      case 0: return "";
      case 1: return OneOf<const char*>({" ", "  ", "\t", " 3", "3 ", "\t8\t"});
      case 2: return OneOf<const char*>({"abc", "x", "Pindolo", "SI !", "Change In English"});
      case 3:
        return OneOf<const char*>({"+", "-", "+-1", "--1", ".", "e5", "1e", "1e+", "1,5", "1 000",
                                   "1.2.3", "0x10", "inf", "nan", "-Infinity"});
      case 4:
        // Whole characters of two, three and four bytes, then broken UTF-8: a lead byte alone,
        // continuation bytes alone, bytes no UTF-8 text contains, and a euro sign without its last
        // byte.
        return OneOf<const char*>({"àèìòù", "€5", "日本語", "\xF0\x9F\x98\x80\xF0\x9F\x98\x80",
                                   "\xC3", "\x80\x80\x80\x80\x80\x80", "\xFF\xFE", "1\xE2\x82"});
      case 5: {
        std::string bytes(1 + Below(12), '\0');
        // Any byte may come, NUL included, which the string carries like the others.
        for (char& c : bytes) c = static_cast<char>(Below(256));
        return bytes;
      }
      case 6: {
        // About one text in a thousand is this long. The index picks a byte and not a letter, so
        // the third choice is the first half of "é" repeated, which is invalid UTF-8.
        if (Below(50) == 0) return std::string(100000, "a9é"[Below(3)]);
        // One draw per statement: C++ leaves the order of a call's arguments
        // open, and gcc and clang take them in opposite orders.
        const char c = "9 0-e"[Below(5)];
        return std::string(1 + Below(60), c);
      }
      // Up to 399 zeros; from 309 on the number is beyond the range of a double.
      case 7: return std::string("1") + std::string(Below(400), '0');
      default: return Number();
    }
  }

  // Works the answer out from the operands and sign on show. Before the question window exists
  // there is nothing to read, and "1" is typed instead. The fraction is dropped, so 7 divided by 2
  // gives "3".
  std::string AnswerFor() {
    const std::string* first = Peek(m(), F_Imput::T_I1);
    const std::string* symbol = Peek(m(), F_Imput::T_Simbolo);
    const std::string* second = Peek(m(), F_Imput::T_I2);
    if (!first || !symbol || !second) return "1";
    const double a = std::strtod(first->c_str(), nullptr),
                 b = std::strtod(second->c_str(), nullptr);
    double answer = *symbol == "+"   ? a + b
                    : *symbol == "-" ? a - b
                    : *symbol == "X" ? a * b
                    : b != 0         ? a / b
                                     : 0;
    // Converting a double beyond the range of long long is undefined, so anything infinite, not a
    // number or over 1e18 becomes "0" first.
    if (!std::isfinite(answer) || std::fabs(answer) > 1e18) return "0";
    return std::to_string(static_cast<long long>(answer));
  }

  // Of a hundred moves about 26 type, 14 answer right, 22 press Enter, 18 click, 6 select, 5
  // focus, 5 press Esc and 4 close. Each band is the difference between two limits, so moving one
  // limit changes two shares, and the fingerprint as well.
  Step Choose() {
    using namespace F_Principale;
    const auto pick = Below(100);
    Step s{Move::Enter};
    if (pick < 26) {
      // The answer box stands here twice, which gives it two typings in six.
      static constexpr ControlId kBoxes[] = {T_Nome,
                                             T_Difficolta,
                                             T_Numero,
                                             F_Imput::T_valore,
                                             F_Imput::T_valore,
                                             F_Informazioni::Text1};
      s.move = Move::Type;
      s.control = kBoxes[Below(std::size(kBoxes))];
      // Half the time the number of questions is 1 to 6, so that quizzes are short enough to reach
      // their result window.
      if (s.control == T_Numero && Below(2))
        s.text = std::to_string(1 + Below(6));
      else if (s.control == T_Difficolta && Below(2))
        s.text = Number();
      else
        s.text = AnyText();
    } else if (pick < 40) {
      s = {Move::RightAnswer, F_Imput::T_valore};
      s.text = AnswerFor();
    } else if (pick < 62) {
      // Enter goes mostly to the window that takes input, but sometimes to one that is covered or
      // not up, which must do no harm either.
      s.move = Move::Enter;
      s.window = TargetWindow();
    } else if (pick < 80) {
      s.move = Move::Click;
      s.control = AnyControl(TargetWindow());
      // The end of the program through the menu, but not too often.
      if (s.control == Cm_Chiudi && Below(8)) s.control = C_Lingua;
    } else if (pick < 86) {
      s.move = Move::Select;
      s.control = OneOf({O_Addizioni, O_Sottrazioni, O_Moltiplicazioni, O_Divisioni});
    } else if (pick < 91) {
      s.move = Move::Focus;
      s.control = AnyControl(TargetWindow());
    } else if (pick < 96) {
      s.move = Move::Escape;
      s.window = TargetWindow();
    } else {
      s.move = Move::Close;
      s.window = TargetWindow();
      // Closing the main window ends the program: now and then only.
      if (s.window == WindowId::F_Principale && Below(12)) s.window = WindowId::F_Imput;
    }
    return s;
  }

  // ---- Playing it and checking the rules.

  struct Before {
    // Copies, not pointers, because the move changes the texts they are compared with. The boxes
    // and seedings are running totals, so what a move added shows as a difference.
    std::vector<WindowId> stack;
    std::string correct, asked, first, second, answer;
    std::size_t boxes;
    int seedings;
    bool mainTakesInput;
  };

  // Peek gives null for a control whose window does not exist yet. The counters are read with "0"
  // as the fallback, so that a window not yet created compares equal to one just zeroed.
  std::string Or(const std::string* s, const char* otherwise = "") { return s ? *s : otherwise; }

  // The move is described, hashed and remembered before it is played, so a failure or exception
  // during it already lists it as the last move.
  void Play(const Step& s) {
    const std::string description = Describe(s, m());
    // The newline ends each description, so that the same letters split differently between two
    // moves give another hash.
    for (const char c : description + '\n')
      fingerprint_ = (fingerprint_ ^ static_cast<unsigned char>(c)) * 0x100000001B3u;
    recent_.push_back(description);
    if (recent_.size() > 12) recent_.pop_front();

    Program& p = *program_;
    // A right answer is typed first; the move under test is its Enter.
    if (s.move == Move::RightAnswer) m().PlayerType(s.control, s.text);
    // Cleared after a right answer has been typed, so that only its Enter is judged and the
    // snapshot below already holds the typed text.
    p.watcher.shown.clear();
    p.watcher.hidden.clear();
    // Filled by position: a field moved in Before has to move here too, and the compiler would not
    // notice two strings swapped.
    const Before before{m().ModalStack(),
                        Or(Peek(m(), F_Risultato::T_Giuste), "0"),
                        Or(Peek(m(), F_Risultato::T_Totali), "0"),
                        Or(Peek(m(), F_Imput::T_I1)),
                        Or(Peek(m(), F_Imput::T_I2)),
                        Or(Peek(m(), F_Imput::T_valore)),
                        p.platform.boxes.size(),
                        p.platform.seedings,
                        m().InputWindow() == WindowId::F_Principale};
    // Caught here and not left to the test library, so that the report carries the seed and the
    // last moves.
    try {
      switch (s.move) {
        case Move::Type: m().PlayerType(s.control, s.text); break;
        case Move::RightAnswer: m().PlayerEnter(WindowId::F_Imput); break;
        case Move::Enter: m().PlayerEnter(s.window); break;
        case Move::Escape: m().PlayerEscape(s.window); break;
        case Move::Click: m().PlayerClick(s.control); break;
        case Move::Select: m().PlayerSelect(s.control); break;
        case Move::Focus: m().PlayerFocus(s.control); break;
        case Move::Close: m().PlayerClose(s.window); break;
      }
    } catch (const std::exception& e) {
      ADD_FAILURE() << "an exception escaped: " << e.what() << "\n  " << Where();
      return;
    } catch (...) {
      ADD_FAILURE() << "something was thrown out of the handlers\n  " << Where();
      return;
    }
    // An ASSERT in CheckMove leaves only that method; the state is still checked, and Walk stops
    // afterwards. Once the program has ended there is no state left to check.
    CheckMove(s, before);
    if (!m().Ended()) CheckState();
  }

  // Judges what one move did by comparing the model with the snapshot. The messages come first,
  // then the end of the program, which returns early, then the windows shown and hidden, and last
  // the counters.
  void CheckMove(const Step& s, const Before& before) {
    Program& p = *program_;
    const auto& shown = p.watcher.shown;
    ASSERT_LE(shown.size(), 1u) << "one move showed two windows\n  " << Where();
    ASSERT_LE(p.platform.boxes.size(), before.boxes + 1)
        << "one move showed two message boxes\n  " << Where();
    const bool boxShown = p.platform.boxes.size() > before.boxes;
    // Points at the newest box, which belongs to this move only if the total has grown.
    const ShownBox* box = boxShown ? &p.platform.boxes.back() : nullptr;
    const bool startMessage = box && box->text == language::kStartMessage;
    const bool answerMessage = box && box->text == language::kAnswerMessage;
    const bool prompt = box && box->text == language::kOverflowMessage;
    seen_.startMessages += startMessage;
    seen_.answerMessages += answerMessage;
    seen_.prompts += prompt;
    if (box) {
      ASSERT_TRUE(startMessage || answerMessage || prompt)
          << "an unknown message box: " << box->text << "\n  " << Where();
      EXPECT_EQ(box->buttons, prompt ? Buttons::YesNo : Buttons::Ok) << Where();
      EXPECT_EQ(box->title, prompt ? language::kOverflowTitle : language::kProgramTitle) << Where();
      // The start runs only from the main window, the answer only from the
      // question window.
      EXPECT_EQ(before.stack.empty(), startMessage)
          << "a message from the wrong window\n  " << Where();
    }
    // A message, or a prompt answered No, must leave the texts and the stack of windows as they
    // were. A prompt answered Yes ends the program and is judged further down.
    if (startMessage || answerMessage || (prompt && !m().Ended())) {
      // Nothing is written before these failures, but for the right answer
      // counted just before the question counter passes 32767.
      EXPECT_EQ(Or(Peek(m(), F_Risultato::T_Totali), "0"), before.asked) << Where();
      EXPECT_EQ(Or(Peek(m(), F_Imput::T_I1)), before.first) << Where();
      EXPECT_EQ(Or(Peek(m(), F_Imput::T_I2)), before.second) << Where();
      EXPECT_EQ(m().ModalStack(), before.stack) << Where();
      // With 32767 questions already asked, the correct counter may have gone up before the prompt
      // appeared, so it is not compared then.
      if (!prompt || before.asked != "32767") {
        EXPECT_EQ(Or(Peek(m(), F_Risultato::T_Giuste), "0"), before.correct) << Where();
      }
      EXPECT_EQ(Or(Peek(m(), F_Imput::T_valore)), before.answer) << Where();
    }

    if (m().Ended()) {
      // The three ways out: the menu's Chiudi, closing the main window, and
      // Yes on the overflow prompt.
      const bool menu =
          s.move == Move::Click && s.control == F_Principale::Cm_Chiudi && before.mainTakesInput;
      const bool closeBox =
          s.move == Move::Close && s.window == WindowId::F_Principale && before.mainTakesInput;
      EXPECT_TRUE(menu || closeBox || (prompt && p.yesToOverflow))
          << "the program ended another way\n  " << Where();
      // The conditional picks which counter to raise. The overflow prompt is what is left when it
      // was neither the menu nor the close box.
      ++(menu ? seen_.menuEnds : closeBox ? seen_.closeEnds : seen_.promptEnds);
      // The platform and the observer must each hear of the end exactly once.
      EXPECT_EQ(p.platform.endings, 1) << Where();
      EXPECT_EQ(p.watcher.endings, 1) << Where();
      for (int w = 0; w < kWindowCount; ++w)
        EXPECT_FALSE(m().IsShown(static_cast<WindowId>(w)))
            << "a window outlived the end\n  " << Where();
      return;
    }
    // Reached only while the program is still running, so a Yes recorded by now was ignored.
    EXPECT_FALSE(p.yesToOverflow) << "Yes on the prompt did not end the program\n  " << Where();

    if (!shown.empty()) {
      const WindowId w = shown[0];
      switch (w) {
        case WindowId::F_Imput:
          // Only the start shows the question window: it seeds the generator
          // and zeroes the counters first.
          EXPECT_TRUE(before.stack.empty()) << Where();
          EXPECT_EQ(p.platform.seedings, before.seedings + 1) << Where();
          EXPECT_EQ(Or(Peek(m(), F_Risultato::T_Giuste)), "0") << Where();
          EXPECT_EQ(Or(Peek(m(), F_Risultato::T_Totali)), "0") << Where();
          quizStarted_ = true;
          // The counters were just found to be 0, so the comparison at the end of this method
          // starts from there and does not take the new quiz for a counter going down.
          lastCorrect_ = lastAsked_ = 0;
          ++seen_.quizzes;
          break;
        case WindowId::F_Risultato:
          // The stack must have held the question window and nothing else: the result comes from a
          // judged answer, not from the menu or on top of another window.
          EXPECT_EQ(before.stack, std::vector{WindowId::F_Imput})
              << "the result window came up over something else\n  " << Where();
          CheckResult();
          ++seen_.results;
          break;
        case WindowId::F_Istruzioni:
        case WindowId::F_Informazioni:
          EXPECT_TRUE(before.stack.empty()) << Where();
          EXPECT_EQ(s.move, Move::Click) << Where();
          EXPECT_EQ(s.control, w == WindowId::F_Istruzioni ? F_Principale::Cm_Istruzioni
                                                           : F_Principale::Cm_Autore)
              << "a window came up without its menu item\n  " << Where();
          ++seen_.menuWindows;
          break;
        case WindowId::F_Principale:
          ADD_FAILURE() << "the main window was shown again\n  " << Where();
          break;
      }
    }
    // Checked apart from the windows, so that a start which seeds the generator and then shows no
    // question window is held to the same rule.
    if (p.platform.seedings != before.seedings) {
      EXPECT_EQ(p.platform.seedings, before.seedings + 1) << Where();
      EXPECT_TRUE(before.stack.empty()) << "a start from outside the main window\n  " << Where();
    }
    for (WindowId w : p.watcher.hidden)
      EXPECT_TRUE(std::find(before.stack.begin(), before.stack.end(), w) != before.stack.end())
          << "a window was hidden that was not up\n  " << Where();

    // The counters of the running quiz only go up, one step at a time.
    if (quizStarted_) {
      // A counter text that gives no value stops the check here, before the values are
      // dereferenced below.
      const auto correct = rules::CounterValue(Or(Peek(m(), F_Risultato::T_Giuste)));
      const auto asked = rules::CounterValue(Or(Peek(m(), F_Risultato::T_Totali)));
      ASSERT_TRUE(correct && asked) << Where();
      EXPECT_GE(*correct, lastCorrect_) << "the correct-answer counter went down\n  " << Where();
      EXPECT_GE(*asked, lastAsked_) << "the question counter went down\n  " << Where();
      EXPECT_LE(*correct - lastCorrect_, 1) << Where();
      EXPECT_LE(*asked - lastAsked_, 1) << Where();
      // A question is counted only by an answer judged in the question window, and the box must
      // then be empty for the next one.
      if (*asked != lastAsked_) {
        EXPECT_EQ(before.stack, std::vector{WindowId::F_Imput}) << Where();
        EXPECT_EQ(Or(Peek(m(), F_Imput::T_valore)), "")
            << "a judged answer stays typed\n  " << Where();
      }
      lastCorrect_ = *correct;
      lastAsked_ = *asked;
    }
  }

  // Recomputes what the result window should show from the two counters and the main window's
  // boxes. It runs in the very move that showed the window, before another move can change those
  // boxes.
  void CheckResult() {
    WindowModel& model = m();
    const std::string asked = Or(Peek(model, F_Risultato::T_Totali));
    const std::string correct = Or(Peek(model, F_Risultato::T_Giuste));
    EXPECT_EQ(asked, *Peek(model, F_Principale::T_Numero))
        << "the result came before the number of questions\n  " << Where();
    // The mark is out of ten: 2 right of 3 gives 6.666..., and the tolerance allows for the digits
    // lost when it was written as text.
    const double mark =
        std::strtod(correct.c_str(), nullptr) / std::strtod(asked.c_str(), nullptr) * 10.0;
    EXPECT_NEAR(TextToDouble(Or(Peek(model, F_Risultato::T_Voto))), mark, 1e-13) << Where();
    // The same as a mark of at least 6, in whole numbers so that no rounding decides the border: 3
    // of 5 compares 15 with 15 and is good, 2 of 4 compares 10 with 12 and is not.
    const bool good = 5 * std::stol(correct) >= 3 * std::stol(asked);
    // The language is read from the caption of the language menu, and the expected texts are
    // picked by it.
    const bool italian = *Peek(model, F_Principale::C_Lingua) == language::kItalianMenuCaption;
    EXPECT_EQ(Or(Peek(model, F_Risultato::T_Incitamento)),
              (good ? language::kGood : language::kNotGood).in(italian))
        << Where();
    EXPECT_EQ(Or(Peek(model, F_Risultato::L_Voto)), language::kResultMark.in(italian)) << Where();
    EXPECT_TRUE(Or(Peek(model, F_Risultato::L_Nome)) == *Peek(model, F_Principale::T_Nome))
        << "the result shows another name\n  " << Where();
  }

  // The rules of the state between two moves, shared with the window fuzzer.
  void CheckState() {
    // The shared rules return the text of a broken rule, or nothing when all hold; the seed and
    // the last moves are added here.
    if (std::optional<std::string> broken = rules::StateRuleBroken(m()))
      ADD_FAILURE() << *broken << "\n  " << Where();
  }

  const std::uint64_t seed_;
  std::mt19937_64 random_;
  // Declared after the generator, so it is destroyed first and its callbacks never refer to one
  // that is gone.
  std::unique_ptr<Program> program_;
  long step_ = 0;
  Seen seen_;
  // False until the first quiz of a run, as before that the counters may not exist and have
  // nothing to be compared with.
  bool quizStarted_ = false;
  long lastCorrect_ = 0, lastAsked_ = 0;
  std::deque<std::string> recent_;
  // The 64-bit FNV starting value; Play mixes in one byte at a time.
  std::uint64_t fingerprint_ = 0xCBF29CE484222325u;
};

// Setting the variable replaces all four default walks with one. Set but empty, it gives seed 0.
std::vector<std::uint64_t> Seeds() {
  if (std::getenv("CONTABRIO_PLAYER_SEED")) return {Setting("CONTABRIO_PLAYER_SEED", 0)};
  return {kSeed, kSeed + 1, kSeed + 2, kSeed + 3};
}

class RandomPlayerTest : public ::testing::TestWithParam<std::uint64_t> {};

TEST_P(RandomPlayerTest, NoMoveCrashesOrBreaksTheRules) {
  const std::uint64_t seed = GetParam();
  const long steps = static_cast<long>(Setting("CONTABRIO_PLAYER_STEPS", kSteps));
  RandomPlayer player(seed);
  player.Walk(steps);
  const RandomPlayer::Seen& seen = player.seen();
  std::printf(
      "seed %llu: %ld moves; %ld quizzes, %ld results, %ld instruction and author windows; "
      "%ld start messages, %ld answer messages, %ld prompts; ended %ld times by the menu, "
      "%ld by the close box, %ld by Yes\n",
      static_cast<unsigned long long>(seed), player.steps(), seen.quizzes, seen.results,
      seen.menuWindows, seen.startMessages, seen.answerMessages, seen.prompts, seen.menuEnds,
      seen.closeEnds, seen.promptEnds);
  // The minimum counts are meant for a full walk; a shorter replay may end before reaching them
  // without anything being wrong.
  if (steps < kSteps) return;
  // A walk that never gets anywhere proves nothing.
  EXPECT_GT(seen.results, 100);
  EXPECT_GT(seen.menuWindows, 100);
  EXPECT_GT(seen.startMessages, 100);
  EXPECT_GT(seen.answerMessages, 100);
  EXPECT_GT(seen.prompts, 10);
  EXPECT_GT(seen.menuEnds, 10);
  EXPECT_GT(seen.closeEnds, 10);
  // The rarest way out: it needs an overflow and then the one answer in four that is Yes.
  EXPECT_GT(seen.promptEnds, 1);
}

// A seed printed on one machine must replay the same walk on another, built
// by another compiler: every draw of the player comes in an order the
// language fixes. When the way the player chooses its moves changes on
// purpose, the figure changes with it.
TEST(RandomPlayerWalk, OneSeedPlaysTheSameMovesWithEveryCompiler) {
  // Seed and length are fixed here and not read from the environment, so the figure is the same
  // however the other test is set. It also moves if the program takes more or fewer random
  // numbers, since they come from the same generator.
  RandomPlayer player(kSeed);
  player.Walk(20000);
  EXPECT_EQ(player.fingerprint(), 0xCC062958C30A665Cu) << std::hex << player.fingerprint();
}

// The seed is in the test's name, as in seed20240229, so a failing walk can be picked by name.
// Names must be unique, so no seed may come twice.
INSTANTIATE_TEST_SUITE_P(Seeds, RandomPlayerTest, ::testing::ValuesIn(Seeds()),
                         [](const auto& row) { return "seed" + std::to_string(row.param); });

}  // namespace
}  // namespace contabrio
