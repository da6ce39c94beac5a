// The farm's random draws. One generator, seeded once from the system's random source, serves
// every draw: draws made close together (several in one frame) still differ, which a
// generator re-seeded from the millisecond clock for each draw would not give.
#pragma once

#include <cstdint>
#include <random>

namespace game {

class FarmRandom {
 public:
  FarmRandom();
  explicit FarmRandom(uint32_t seed) : engine_(seed) {}

  // A whole number from min to max, both included (min when max < min).
  int32_t Range(int32_t min, int32_t max);
  // A non-negative whole number.
  int32_t Next();

  // The one instance the farm's behaviours share.
  static FarmRandom& Shared();

 private:
  std::mt19937 engine_;
};

}  // namespace game
