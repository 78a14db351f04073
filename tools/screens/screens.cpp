// SPDX-License-Identifier: GPL-3.0-or-later
// A tool for looking at the windows: starts the program with fixed random
// values and drives it to one window, so that a screenshot can be taken.
//
//   contabrio_screens WINDOW [en]
//
// WINDOW is one of main, question, result, instructions, author,
// start-box, answer-box, overflow-box. With "en" the display language is
// switched to English first. The tool prints "ready" once the window shows.

#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <deque>
#include <string>

#include "app/qt_platform.h"
#include "frame/window_model.h"
#include "support/values.h"
#include "windows/designs.h"
#include "windows/qt/view.h"

namespace {

using namespace contabrio;

class FixedRandom : public app::QtPlatform {
 public:
  FixedRandom() : QtPlatform([](const QUrl&) { return false; }) {}
  void SeedRandom() override {}
  float NextRandom() override {
    if (values.empty()) return 0.5f;
    float r = values.front();
    values.pop_front();
    return r;
  }
  std::deque<float> values;
};

}  // namespace

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  application.setQuitOnLastWindowClosed(false);
  const std::string screen = argc > 1 ? argv[1] : "main";
  const bool english = argc > 2 && std::string(argv[2]) == "en";

  FixedRandom platform;
  WindowModel model(windows::Program(), platform);
  view::View view(model);
  model.Start();

  QTimer::singleShot(300, [&] {
    if (english) model.PlayerClick(F_Principale::C_Lingua);
    model.PlayerType(F_Principale::T_Nome, "Giulia");
    std::printf("ready\n");
    std::fflush(stdout);
    // 10 x 0.5 + 1 = 6 and 10 x 0.3 + 1 = 4: the question 6 + 4.
    platform.values = {0.5f, 0.3f};
    if (screen == "question" || screen == "result" || screen == "answer-box" ||
        screen == "overflow-box") {
      if (screen == "overflow-box") {
        model.PlayerSelect(F_Principale::O_Moltiplicazioni);
        model.PlayerType(F_Principale::T_Difficolta, "99999");
        platform.values = {contabrio::testing::kAlmostOne, contabrio::testing::kAlmostOne};
      }
      model.PlayerType(F_Principale::T_Numero, screen == "result" ? "3" : "5");
      model.PlayerEnter(WindowId::F_Principale);
      if (screen == "result") {
        platform.values = {0.5f, 0.3f, 0.2f, 0.7f};
        // 6 + 4, 5 + 3, 2 + 7: right, wrong, wrong; the mark 3.33333333333333
        // does not fit its label.
        for (const char* answer : {"10", "3", "11"}) {
          model.PlayerType(F_Imput::T_valore, answer);
          model.PlayerEnter(WindowId::F_Imput);
        }
      }
      if (screen == "answer-box") {
        model.PlayerType(F_Imput::T_valore, "dieci");
        model.PlayerEnter(WindowId::F_Imput);
      }
      if (screen == "overflow-box") {
        model.PlayerType(F_Imput::T_valore, "0");
        model.PlayerEnter(WindowId::F_Imput);
      }
    } else if (screen == "instructions") {
      model.PlayerClick(F_Principale::Cm_Istruzioni);
    } else if (screen == "author") {
      model.PlayerClick(F_Principale::Cm_Autore);
    } else if (screen == "start-box") {
      model.PlayerType(F_Principale::T_Difficolta, "abc");
      model.PlayerEnter(WindowId::F_Principale);
    }
  });
  return application.exec();
}
