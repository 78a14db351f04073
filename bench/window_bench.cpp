// SPDX-License-Identifier: GPL-3.0-or-later
// Answers in the real windows, on Qt's offscreen platform: from the Enter
// key on the answer box to the next question shown and repainted. And what
// exists after start-up: the program's Qt windows and widgets, before any
// handler has touched another window.
//
// The program is put together as app/main.cpp does it, over the benchmark
// platform (no message box can stop a run).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QWindow>
#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "bench_platform.h"
#include "frame/window_model.h"
#include "textbox/text_box.h"
#include "windows/designs.h"
#include "windows/qt/view.h"

namespace contabrio {
namespace {

using bench::BenchPlatform;

// The started program: model, view, main window shown.
struct Program {
  Program() : model(windows::Program(), platform), view(model) {
    model.Start();
    QCoreApplication::processEvents();
  }
  ~Program() { QCoreApplication::processEvents(); }
  BenchPlatform platform;
  WindowModel model;
  view::View view;
};

// Notes the paint events of the question window's widgets.
class PaintWatch : public QObject {
 public:
  bool painted = false;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) painted = true;
    return QObject::eventFilter(watched, event);
  }
};

std::size_t TopLevelWindows() {
  std::size_t n = 0;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (!qobject_cast<QMenu*>(w)) ++n;  // the menu bar's popup belongs to the main window
  return n;
}

// What exists once the main window is up: Qt top-level windows (menus aside),
// platform windows, and windows of the view.
void StartUp(benchmark::State& state) {
  double widgets = 0, platformWindows = 0, built = 0;
  for (auto _ : state) {
    Program program;
    state.PauseTiming();
    widgets = static_cast<double>(TopLevelWindows());
    platformWindows = static_cast<double>(QGuiApplication::allWindows().size());
    built = 0;
    for (int w = 0; w < kWindowCount; ++w)
      if (program.view.Window(static_cast<WindowId>(w))) ++built;
    state.ResumeTiming();
  }
  state.counters["top_level_windows"] = widgets;
  state.counters["platform_windows"] = platformWindows;
  state.counters["view_windows"] = built;
}
BENCHMARK(StartUp)->Unit(benchmark::kMillisecond)->Iterations(20);

// Enter on the answer box, to the next question written and painted. The
// answer is typed before the clock starts; the quiz has a number of
// questions it never reaches, and starts again before the counter is full.
void EnterToNextQuestion(benchmark::State& state) {
  const int kind = static_cast<int>(state.range(0));
  const ControlId options[] = {F_Principale::O_Addizioni, F_Principale::O_Sottrazioni,
                               F_Principale::O_Moltiplicazioni, F_Principale::O_Divisioni};
  Program program;
  WindowModel& model = program.model;
  model.PlayerSelect(options[kind]);
  model.PlayerType(F_Principale::T_Difficolta, "10");
  model.PlayerType(F_Principale::T_Numero, "never");
  auto start = [&] {
    model.PlayerEnter(WindowId::F_Principale);
    QCoreApplication::processEvents();
  };
  start();
  auto* answer = qobject_cast<view::TextBox*>(program.view.Widget(F_Imput::T_valore));
  if (!answer || !program.view.Window(WindowId::F_Imput)->isVisible()) {
    state.SkipWithError("the question window did not come up");
    return;
  }
  PaintWatch watch;
  answer->installEventFilter(&watch);
  for (ControlId c : {F_Imput::T_I1, F_Imput::T_Simbolo, F_Imput::T_I2})
    program.view.Widget(c)->installEventFilter(&watch);

  std::vector<double> times;
  times.reserve(1 << 16);
  int answered = 0;
  QElapsedTimer clock;
  for (auto _ : state) {
    if (++answered == 32000) {  // the question counter holds 32,767
      model.PlayerEscape(WindowId::F_Imput);
      start();
      answered = 1;
    }
    QTest::keyClicks(answer, QStringLiteral("7"));
    QCoreApplication::processEvents();
    watch.painted = false;

    clock.start();
    QTest::keyClick(answer, Qt::Key_Return);
    while (!watch.painted && clock.nsecsElapsed() < 100'000'000) QCoreApplication::processEvents();
    const double seconds = static_cast<double>(clock.nsecsElapsed()) * 1e-9;

    if (!watch.painted) {
      state.SkipWithError("no repaint within 100 ms of Enter");
      break;
    }
    state.SetIterationTime(seconds);
    times.push_back(seconds);
  }
  if (program.platform.boxes != 0) state.SkipWithError("a message box came up");
  if (!times.empty()) {
    std::sort(times.begin(), times.end());
    state.counters["median_us"] = times[times.size() / 2] * 1e6;
    state.counters["p90_us"] = times[times.size() * 9 / 10] * 1e6;
  }
}
BENCHMARK(EnterToNextQuestion)
    ->ArgName("kind")
    ->DenseRange(0, 3)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// A key typed at the end of a name of a mebibyte of digits, to the name box
// repainted: what the player waits for each key after such a paste. Most
// of it is Qt laying the whole line out again and measuring it to paint it.
// And how often the box is painted in the two seconds after, with no input.
void KeyAtTheEndOfAMebibyteName(benchmark::State& state) {
  Program program;
  WindowModel& model = program.model;
  std::string digits(std::size_t{1} << 20, '0');
  for (std::size_t i = 0; i < digits.size(); ++i) digits[i] = static_cast<char>('0' + i % 10);
  model.PlayerType(F_Principale::T_Nome, digits);
  auto* name = qobject_cast<view::TextBox*>(program.view.Widget(F_Principale::T_Nome));
  name->setFocus(Qt::MouseFocusReason);
  name->end(false);
  QCoreApplication::processEvents();
  PaintWatch watch;
  name->installEventFilter(&watch);

  std::vector<double> times;
  QElapsedTimer clock;
  for (auto _ : state) {
    watch.painted = false;
    clock.start();
    QTest::keyClick(name, Qt::Key_7);
    while (!watch.painted && clock.nsecsElapsed() < 5'000'000'000)
      QCoreApplication::processEvents();
    const double seconds = static_cast<double>(clock.nsecsElapsed()) * 1e-9;
    if (!watch.painted) {
      state.SkipWithError("no repaint within 5 s of the key");
      break;
    }
    state.SetIterationTime(seconds);
    times.push_back(seconds);
  }
  if (model.Text(F_Principale::T_Nome).size() != digits.size() + times.size())
    state.SkipWithError("the name lost what was typed");
  if (!times.empty()) {
    std::sort(times.begin(), times.end());
    state.counters["median_ms"] = times[times.size() / 2] * 1e3;
  }
  struct Count : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
      paints += event->type() == QEvent::Paint;
      return false;
    }
  } count;
  name->installEventFilter(&count);
  QTest::qWait(2000);
  state.counters["idle_paints_2s"] = count.paints;
}
BENCHMARK(KeyAtTheEndOfAMebibyteName)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

// The same key at the end of a box alone, with no model behind it: the
// box's own share. Arg 0: a mebibyte of digits; 1: a mebibyte that is one
// grapheme, "a" and accents; 2: a mebibyte of joiners.
void KeyAtTheEndOfAMebibyteInTheBoxAlone(benchmark::State& state) {
  QWidget window;
  window.resize(400, 60);
  auto* box = new view::TextBox(&window);
  box->setGeometry(10, 10, 300, 30);
  box->setMaxLength(std::numeric_limits<int>::max());
  QString text(1 << 20, QChar(u'0'));
  if (state.range(0) == 0) {
    for (qsizetype i = 0; i < text.size(); ++i) text[i] = QChar(char16_t(u'0' + i % 10));
  } else {
    text.fill(QChar(state.range(0) == 1 ? u'\u0301' : u'\u200D'));
    text[0] = QChar(u'a');
  }
  box->setText(text);
  window.show();
  box->setFocus(Qt::MouseFocusReason);
  box->end(false);
  QCoreApplication::processEvents();
  PaintWatch watch;
  box->installEventFilter(&watch);
  std::vector<double> times;
  QElapsedTimer clock;
  for (auto _ : state) {
    watch.painted = false;
    clock.start();
    QTest::keyClick(box, Qt::Key_7);
    while (!watch.painted && clock.nsecsElapsed() < 5'000'000'000)
      QCoreApplication::processEvents();
    const double seconds = static_cast<double>(clock.nsecsElapsed()) * 1e-9;
    state.SetIterationTime(seconds);
    times.push_back(seconds);
  }
  std::sort(times.begin(), times.end());
  state.counters["median_ms"] = times[times.size() / 2] * 1e3;
}
BENCHMARK(KeyAtTheEndOfAMebibyteInTheBoxAlone)
    ->ArgName("text")
    ->DenseRange(0, 2)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

}  // namespace
}  // namespace contabrio

int main(int argc, char** argv) {
  // Each question window shown asks to be raised, which the offscreen
  // platform cannot do and says so; nothing else is kept quiet.
  static QtMessageHandler previous = qInstallMessageHandler(
      [](QtMsgType type, const QMessageLogContext& context, const QString& message) {
        if (!message.contains(QLatin1String("does not support raise()")))
          previous(type, context, message);
      });
  // The offscreen platform unless the caller chose one.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  application.setQuitOnLastWindowClosed(false);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
