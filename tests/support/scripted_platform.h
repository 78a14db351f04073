#pragma once
// A platform for tests: random values from a script, message boxes answered
// from a script and recorded, launched command lines recorded.

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "frame/platform.h"
#include "frame/window_model.h"
#include "support/values.h"

namespace contabrio::testing {

struct ShownBox {
  std::string text;
  Buttons buttons;
  std::string title;
};

class ScriptedPlatform : public Platform {
 public:
  void SeedRandom() override { ++seedings; }
  float NextRandom() override;
  Answer MessageBox(std::string_view text, Buttons buttons, std::string_view title) override;
  void Launch(std::string_view commandLine) override { launches.emplace_back(commandLine); }
  void EndProgram() override { ++endings; }

  // Values NextRandom hands out in turn; once they run out, `fallback` is
  // asked, and without one the test fails.
  std::deque<float> randoms;
  std::function<float()> fallback;
  int seedings = 0;
  int randomsTaken = 0;

  // Answers to Yes/No boxes in turn (a box with OK alone is answered OK);
  // once they run out, `answerer` is asked, and without one the test fails.
  std::deque<Answer> answers;
  std::function<Answer(const ShownBox&)> answerer;
  std::vector<ShownBox> boxes;

  std::vector<std::string> launches;
  int endings = 0;
};

// Records what the model tells a view, in order.
class RecordingObserver : public ModelObserver {
 public:
  void WindowCreated(WindowId w) override { created.push_back(w); }
  void WindowShown(WindowId w) override { shown.push_back(w); }
  void WindowHidden(WindowId w) override { hidden.push_back(w); }
  void ControlChanged(ControlId c) override { changed.push_back(c); }
  void ProgramEnded() override { ++endings; }
  std::vector<WindowId> created, shown, hidden;
  std::vector<ControlId> changed;
  int endings = 0;
};

// The question as the question window shows it: "6 + 4".
std::string QuestionText(WindowModel& model);

// A started program over a scripted platform, with the player's moves.
class ProgramFixture {
 public:
  ProgramFixture();
  void Type(ControlId textBox, std::string_view text) { model.PlayerType(textBox, text); }
  // Types the largest operand and the number of questions, then presses
  // Enter in the main window with the given random values scripted.
  void StartQuiz(std::string_view largest, std::string_view questions,
                 std::initializer_list<float> randoms);
  // Types an answer and presses Enter in the question window, with the
  // random values for the next question scripted.
  void Answer(std::string_view answer, std::initializer_list<float> randoms = {});
  std::string Caption(ControlId c) { return model.Caption(c); }
  std::string Question() { return QuestionText(model); }

  ScriptedPlatform platform;
  RecordingObserver seen;
  WindowModel model;
};

}  // namespace contabrio::testing
