// SPDX-License-Identifier: GPL-3.0-or-later
// Answers in the window model alone: a whole quiz of 32,767 answers, the
// most the question counter holds, with a number of questions never met.
// No view, no toolkit: this is what every answer costs before any widget
// is touched.

#include <benchmark/benchmark.h>

#include <string>

#include "bench_platform.h"
#include "frame/window_model.h"
#include "windows/designs.h"

namespace contabrio {
namespace {

constexpr int kAnswers = 32767;

using bench::BenchPlatform;

// Counts what a view would be told, as cheaply as a view could listen.
class CountingObserver : public ModelObserver {
 public:
  void ControlChanged(ControlId) override { ++changes; }
  long changes = 0;
};

const ControlId kOption[] = {F_Principale::O_Addizioni, F_Principale::O_Sottrazioni,
                             F_Principale::O_Moltiplicazioni, F_Principale::O_Divisioni};

void WholeQuiz(benchmark::State& state) {
  const ControlId option = kOption[state.range(0)];
  const bool observed = state.range(1) != 0;
  const std::string answer = "7";
  for (auto _ : state) {
    BenchPlatform platform;
    CountingObserver observer;
    WindowModel model(windows::Program(), platform);
    if (observed) model.SetObserver(&observer);
    model.Start();
    model.PlayerSelect(option);
    model.PlayerType(F_Principale::T_Difficolta, "10");
    model.PlayerType(F_Principale::T_Numero, "never");
    model.PlayerEnter(WindowId::F_Principale);
    for (int i = 0; i < kAnswers; ++i) {
      model.PlayerType(F_Imput::T_valore, answer);
      model.PlayerEnter(WindowId::F_Imput);
    }
    if (platform.boxes != 0 || model.Caption(F_Risultato::T_Totali) != "32767") {
      state.SkipWithError("the quiz did not run its 32,767 answers");
      break;
    }
    benchmark::DoNotOptimize(observer.changes);
  }
  state.counters["per_answer"] = benchmark::Counter(
      kAnswers, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK(WholeQuiz)
    ->ArgNames({"kind", "observed"})
    ->ArgsProduct({{0, 1, 2, 3}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace contabrio

BENCHMARK_MAIN();
