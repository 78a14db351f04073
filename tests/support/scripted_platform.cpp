#include "support/scripted_platform.h"

#include <gtest/gtest.h>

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

}  // namespace contabrio::testing
