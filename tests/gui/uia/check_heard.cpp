// SPDX-License-Identifier: GPL-3.0-or-later
// Checks what a Windows screen reader would say at each step of a game
// played under Wine, from the raises the stand-in UI Automation core wrote:
//
//   check_heard LOG STEPS
//
// STEPS has a line for each step the player took, fields split by tabs:
// its kind, the display language ("it", "en"), the byte range of LOG that
// its raises fill, and the step's facts (a question's operation symbol and
// operands; the result's name, right answers and questions; the message).
// What a reader says of a raise: a notification's text, or the name and
// the full description of the element a focus event gives the focus. The
// texts expected (the greeting, each question, message and result, the
// instructions' button, the box named anew as the language switches) are
// the program's own spoken texts, in the step's
// language, each said exactly once in its step; everything said there is
// in the culture of its language, and no focus event goes to an element
// that has not the keyboard focus.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "language/catalogue.h"
#include "language/spoken.h"

namespace {

using namespace contabrio::language;

std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  std::stringstream in(line);
  std::string field;
  while (std::getline(in, field, '\t')) fields.push_back(field);
  return fields;
}

struct Said {
  std::string text;
  std::string culture;
  bool focused = true;  // false: a focus event on an element without the keyboard focus
};

// What a reader says of the raises in the log's bytes [first, end).
std::vector<Said> Heard(const std::string& log, std::size_t first, std::size_t end) {
  std::vector<Said> said;
  std::stringstream in(log.substr(first, end - first));
  std::string line;
  while (std::getline(in, line)) {
    const std::vector<std::string> f = Fields(line);
    // notification <text> <type> <name> <description> <focus> <culture>
    if (f.size() >= 7 && f[0] == "notification") said.push_back({f[1], f[6]});
    // event FocusChanged <type> <name> <description> <focus> <culture>
    if (f.size() >= 7 && f[0] == "event" && f[1] == "FocusChanged") {
      const bool focused = f[5] == "1";
      if (f[3] != "-" && !f[3].empty()) said.push_back({f[3], f[6], focused});
      if (f[4] != "-" && !f[4].empty()) said.push_back({f[4], f[6], focused});
    }
  }
  return said;
}

std::string Expected(const std::vector<std::string>& step, bool italian) {
  const std::string& kind = step[0];
  if (kind == "greeting") return SpokenLabel(kGreeting.in(italian));
  // The instructions' button, which takes the focus, named as it is shown.
  if (kind == "instructions") return std::string(kInstructionsButton.in(italian));
  // The box that keeps the focus as the language switches, named anew.
  if (kind == "switched" && step.size() >= 5 && step[4] == "questions")
    return SpokenLabel(kQuestions.in(italian));
  if (kind == "question" && step.size() >= 7)
    return QuestionSentence(italian, step[5], step[4], step[6]);
  if (kind == "message" && step.size() >= 5) {
    if (step[4] == "answer") return std::string(kAnswerMessage);
    if (step[4] == "start") return std::string(kStartMessage);
    if (step[4] == "overflow") return std::string(kOverflowMessage);
  }
  if (kind == "result" && step.size() >= 7) {
    const double mark = 10.0 * std::stod(step[5]) / std::stod(step[6]);
    const std::string encouragement(mark >= 6 ? kGood.in(italian) : kNotGood.in(italian));
    return ResultSentence(italian, step[4], step[5], step[6], std::to_string(mark), encouragement);
  }
  return {};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: check_heard LOG STEPS\n";
    return 2;
  }
  std::ifstream logFile(argv[1], std::ios::binary);
  std::ifstream stepsFile(argv[2]);
  if (!logFile || !stepsFile) {
    std::cerr << "cannot read " << argv[1] << " or " << argv[2] << '\n';
    return 2;
  }
  const std::string log((std::istreambuf_iterator<char>(logFile)), {});
  int failures = 0, checked = 0;
  std::string line;
  while (std::getline(stepsFile, line)) {
    const std::vector<std::string> step = Fields(line);
    if (step.size() < 4) continue;
    const bool italian = step[1] == "it";
    const std::size_t first = std::stoul(step[2]), end = std::stoul(step[3]);
    const std::vector<Said> heard = Heard(log, first, std::min(end, log.size()));
    auto fail = [&](const std::string& what) {
      ++failures;
      std::cout << "FAIL: " << line << ": " << what << "\n  heard:";
      for (const Said& s : heard)
        std::cout << "\n    [" << s.culture << (s.focused ? "" : ", not focused") << "] " << s.text;
      std::cout << '\n';
    };
    const std::string expected = Expected(step, italian);
    if (!expected.empty()) {
      ++checked;
      int times = 0;
      for (const Said& s : heard) times += s.text == expected;
      if (times != 1)
        fail("\"" + expected + "\" said " + std::to_string(times) + " times, not once");
    }
    // A reader sent to a control that has not the focus reads it.
    for (const Said& s : heard)
      if (!s.focused) {
        fail("a focus event on \"" + s.text + "\", which has not the keyboard focus");
        break;
      }
    // The messages never switch language; the rest is in the display language.
    const char* culture = step[0] == "message" || italian ? "0410" : "0809";
    // The menu's item switches the language as it is pressed.
    if (step[0] == "switched") continue;
    for (const Said& s : heard)
      if (s.culture != culture) {
        fail("\"" + s.text + "\" in the culture " + s.culture + ", not " + culture);
        break;
      }
  }
  std::cout << checked << " texts checked, " << failures << " failures\n";
  return failures == 0 && checked > 0 ? 0 : 1;
}
