// The random draws several Parts share (the idle guide, the crabs, the animals' stand and eat
// states, the game session): a new generator per draw, seeded by the platform or by the
// millisecond tick count, and draws from the system's cryptographic random source.
//
//   RandomSystem::Shared().RandomSeedEnhanced(1, 3)   // 1, 2 or 3
//
// `Shared()` is the one instance the game's static front uses. (The front's name,
// `RandomSystemUtil`, is already the class of the request key generator `CreateRKey` in
// data/EncryptionTools.h, which stays where it is.)
//
// Two enhanced draws within one millisecond give the same number: that is what seeding with
// the tick count means. The farm's own behaviours draw from `FarmRandom`, one generator seeded
// once, for that reason.
#pragma once

#include <cstdint>
#include <functional>

namespace game {

class RandomSystem {
 public:
  // Milliseconds of some steady clock (wrapping is fine).
  using TickSource = std::function<uint32_t()>;

  // Ticks from the system's steady clock.
  RandomSystem();
  // Ticks from `ticks` (tests).
  explicit RandomSystem(TickSource ticks);

  // A new generator with the platform's default seed: its next non-negative integer.
  int32_t RandomSeedNormally();
  // A new generator seeded with the millisecond tick count: its next non-negative integer.
  int32_t RandomSeedEnhanced();
  // 4 cryptographic random bytes read as a signed 32-bit integer (little-endian).
  int32_t RNGRandom();
  // As above, a whole number from min to max, both included; min when max <= min.
  int32_t RandomSeedNormally(int32_t min, int32_t max);
  int32_t RandomSeedEnhanced(int32_t min, int32_t max);
  // 8 cryptographic random bytes read as a signed 64-bit integer v:
  // |v| / (2^63 − 1) × (max + 1), truncated — a whole number from 0 to max for max >= 0
  // (the one value |v| = 2^63 − 1 that would give max + 1 gives max).
  int32_t RNGRandom(int32_t max);

  // The arithmetic of RNGRandom(max) on given bytes' value, exact (no rounding on the way).
  static int32_t ScaleRandom(int64_t v, int32_t max);

  // The instance behind the static front.
  static RandomSystem& Shared();

 private:
  TickSource ticks_;
};

}  // namespace game
