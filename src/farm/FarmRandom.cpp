/*
 * Draws whole numbers from one random engine per instance.
 */
#include "farm/FarmRandom.h"

namespace game {

FarmRandom::FarmRandom() : engine_(std::random_device{}()) {}

int32_t FarmRandom::Range(int32_t min, int32_t max) {
  // uniform_int_distribution requires min <= max; a reversed range returns min without a draw.
  if (max <= min) return min;
  return std::uniform_int_distribution<int32_t>(min, max)(engine_);
}

int32_t FarmRandom::Next() {
  return std::uniform_int_distribution<int32_t>(0, INT32_MAX)(engine_);
}

FarmRandom& FarmRandom::Shared() {
  static FarmRandom shared;
  return shared;
}

}  // namespace game
