// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The platform of the benchmarks: the program's own clock-seeded random
// generator; message boxes are counted and answered No, never shown.

#include <string_view>

#include "frame/clock_random.h"
#include "frame/platform.h"

namespace contabrio::bench {

class BenchPlatform : public Platform {
 public:
  void SeedRandom() override { random_.SeedRandom(); }
  float NextRandom() override { return random_.NextRandom(); }
  Answer MessageBox(std::string_view, Buttons, std::string_view) override {
    ++boxes;
    return Answer::No;
  }
  void Launch(std::string_view) override {}
  void EndProgram() override {}
  int boxes = 0;

 private:
  ClockRandom random_;
};

}  // namespace contabrio::bench
