// SPDX-License-Identifier: GPL-3.0-or-later
#include "frame/clock_random.h"

#include <chrono>

namespace contabrio {

void ClockRandom::SeedRandom() {
  auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
  // Two seedings within one clock tick still start different sequences.
  std::seed_seq seed{static_cast<std::uint32_t>(ticks), static_cast<std::uint32_t>(ticks >> 32),
                     ++seedings_};
  generator_.seed(seed);
}

float ClockRandom::NextRandom() {
  // 24 random bits scaled by 2^-24: every float step of [0, 1), never 1.
  return static_cast<float>(generator_() >> 8) * 0x1p-24f;
}

}  // namespace contabrio
