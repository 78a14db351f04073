/*
 * Runs a program without a player: the fixture types and presses Enter through the model, and the
 * platform replies from queues filled beforehand. An empty queue leads to a callback, then to a
 * non-fatal test failure with a default value, so the run goes on.
 */
#include "support/scripted_platform.h"

#include <gtest/gtest.h>

#include "windows/designs.h"

namespace contabrio::testing {

float ScriptedPlatform::NextRandom() {
  ++randomsTaken;
  if (!randoms.empty()) {
    float r = randoms.front();
    randoms.pop_front();
    return r;
  }
  if (fallback) return fallback();
  ADD_FAILURE() << "the program drew more random values than the test scripted";
  return 0.0f;
}

Answer ScriptedPlatform::MessageBox(std::string_view text, Buttons buttons,
                                    std::string_view title) {
  // Recorded before an answer is picked, so that answerer can be handed boxes.back(); an OK box
  // uses up no scripted answer.
  boxes.push_back({std::string(text), buttons, std::string(title)});
  if (buttons == Buttons::Ok) return Answer::Ok;
  if (!answers.empty()) {
    Answer a = answers.front();
    answers.pop_front();
    return a;
  }
  if (answerer) return answerer(boxes.back());
  ADD_FAILURE() << "unexpected Yes/No box: " << text;
  return Answer::No;
}

ProgramFixture::ProgramFixture() : model(windows::Program(), platform) {
  // Observer first, so that seen can also record what Start reports.
  model.SetObserver(&seen);
  model.Start();
}

void ProgramFixture::StartQuiz(std::string_view largest, std::string_view questions,
                               std::initializer_list<float> randoms) {
  model.PlayerType(F_Principale::T_Difficolta, largest);
  model.PlayerType(F_Principale::T_Numero, questions);
  // Queued before Enter, which may draw at once; values left over from earlier moves come out
  // first.
  platform.randoms.insert(platform.randoms.end(), randoms);
  model.PlayerEnter(WindowId::F_Principale);
}

void ProgramFixture::Answer(std::string_view answer, std::initializer_list<float> randoms) {
  platform.randoms.insert(platform.randoms.end(), randoms);
  model.PlayerType(F_Imput::T_valore, answer);
  model.PlayerEnter(WindowId::F_Imput);
}

std::string QuestionText(WindowModel& model) {
  return model.Caption(F_Imput::T_I1) + " " + model.Caption(F_Imput::T_Simbolo) + " " +
         model.Caption(F_Imput::T_I2);
}

}  // namespace contabrio::testing
