// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's random generator: a Mersenne Twister seeded from the clock.

#include <cstdint>
#include <random>

#include "frame/platform.h"

namespace contabrio {

class ClockRandom : public RandomSource {
 public:
  void SeedRandom() override;
  float NextRandom() override;

 private:
  std::mt19937 generator_;
  std::uint32_t seedings_ = 0;
};

}  // namespace contabrio
