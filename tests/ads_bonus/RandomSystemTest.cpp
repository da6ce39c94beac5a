// The shared random utilities.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <set>

#include "ads/bonus/RandomSystem.h"

namespace {

using game::RandomSystem;

// Ticks the test sets by hand.
struct Ticks {
  uint32_t now = 0;
  // The returned function keeps a pointer to this object, so Ticks has to outlive the
  // RandomSystem. The tests declare it first, which destroys it last.
  RandomSystem::TickSource Source() {
    return [this] { return now; };
  }
};

TEST(RandomSystem, EnhancedDrawsIncludeBothBoundsSoOneToThreeCanGiveThree) {
  Ticks ticks;
  RandomSystem random(ticks.Source());
  std::set<int32_t> seen;
  // The tick moves on before every draw; at a standing tick all 200 draws would repeat one number.
  for (ticks.now = 0; ticks.now < 200; ++ticks.now) {
    const int32_t v = random.RandomSeedEnhanced(1, 3);
    ASSERT_GE(v, 1);
    ASSERT_LE(v, 3);
    seen.insert(v);
  }
  EXPECT_EQ(seen, (std::set<int32_t>{1, 2, 3}));
}

// The clock stands still for the two pairs, so equal bounds must give equal numbers; the loop then
// moves it to show that the tick makes the difference.
TEST(RandomSystem, TwoEnhancedDrawsWithinOneMillisecondAreTheSame) {
  Ticks ticks;
  ticks.now = 123456;
  RandomSystem random(ticks.Source());
  EXPECT_EQ(random.RandomSeedEnhanced(), random.RandomSeedEnhanced());
  EXPECT_EQ(random.RandomSeedEnhanced(0, 1000000), random.RandomSeedEnhanced(0, 1000000));
  std::set<int32_t> values;
  for (ticks.now = 0; ticks.now < 50; ++ticks.now) {
    const int32_t v = random.RandomSeedEnhanced();
    EXPECT_GE(v, 0);
    values.insert(v);
  }
  // Leaves room for a few chance repeats among the 50 ticks.
  EXPECT_GT(values.size(), 45u) << "another millisecond, another number";
}

TEST(RandomSystem, NormalDrawsAreFreshlySeededAndIncludeBothBounds) {
  RandomSystem random;
  std::set<int32_t> seen;
  // With 400 draws over three values, missing one by chance is practically impossible.
  for (int i = 0; i < 400; ++i) {
    const int32_t v = random.RandomSeedNormally(2, 4);
    ASSERT_GE(v, 2);
    ASSERT_LE(v, 4);
    seen.insert(v);
    ASSERT_GE(random.RandomSeedNormally(), 0);
  }
  EXPECT_EQ(seen, (std::set<int32_t>{2, 3, 4}));
}

TEST(RandomSystem, AnEmptyOrReversedRangeGivesItsMinimum) {
  RandomSystem random;
  EXPECT_EQ(random.RandomSeedNormally(5, 5), 5);
  EXPECT_EQ(random.RandomSeedEnhanced(7, 3), 7);
  const int32_t top = std::numeric_limits<int32_t>::max();
  // Counting both ends as possible needs an exclusive bound of top + 1, which doesn't fit in 32
  // bits.
  EXPECT_GE(random.RandomSeedEnhanced(top - 1, top), top - 1);  // no overflow at the top
}

TEST(RandomSystem, CryptographicDrawsAreSignedAndScaledFromZeroToMax) {
  RandomSystem random;
  bool negative = false, positive = false;
  // With 64 draws, seeing just one sign by chance is practically ruled out.
  for (int i = 0; i < 64; ++i) {
    const int32_t v = random.RNGRandom();
    negative |= v < 0;
    positive |= v > 0;
  }
  EXPECT_TRUE(negative && positive);
  std::set<int32_t> seen;
  for (int i = 0; i < 400; ++i) {
    const int32_t v = random.RNGRandom(3);
    ASSERT_GE(v, 0);
    ASSERT_LE(v, 3);
    seen.insert(v);
  }
  EXPECT_EQ(seen, (std::set<int32_t>{0, 1, 2, 3}));
}

// The size of the number is taken as a fraction of the largest int64, multiplied by max + 1,
// truncated and held at max.
TEST(RandomSystem, TheScalingIsExactAndNeverPassesMax) {
  const int64_t top = std::numeric_limits<int64_t>::max();
  EXPECT_EQ(RandomSystem::ScaleRandom(0, 9), 0);
  EXPECT_EQ(RandomSystem::ScaleRandom(int64_t{1} << 62, 9), 5);     // 0.5 × 10
  EXPECT_EQ(RandomSystem::ScaleRandom(-(int64_t{1} << 62), 9), 5);  // the sign goes
  EXPECT_EQ(RandomSystem::ScaleRandom(top - 1, 9), 9);              // just below 1 × 10
  EXPECT_EQ(RandomSystem::ScaleRandom(top, 9), 9);                  // exactly 1: max, not 10
  // The lowest int64 has no positive counterpart, so its sign can't simply be dropped.
  EXPECT_EQ(RandomSystem::ScaleRandom(std::numeric_limits<int64_t>::min(), 9), 9);
  // top / 3 rounds down, and three times it is top - 1, just short of 1. One more passes 1, a step
  // too fine for a double.
  EXPECT_EQ(RandomSystem::ScaleRandom(top / 3, 2), 0);  // 0.333… × 3 truncated
  EXPECT_EQ(RandomSystem::ScaleRandom(top / 3 + 1, 2), 1);
  EXPECT_EQ(RandomSystem::ScaleRandom(int64_t{1} << 62, std::numeric_limits<int32_t>::max()),
            int32_t{1} << 30);  // max + 1 = 2^31 does not overflow
  EXPECT_EQ(RandomSystem::ScaleRandom(top, -1), 0);
}

TEST(RandomSystem, TheSharedInstanceDrawsFromTheSystemClock) {
  RandomSystem& shared = RandomSystem::Shared();
  EXPECT_EQ(&shared, &RandomSystem::Shared());
  // The real clock can't be predicted, so the range is all that is checked.
  const int32_t v = shared.RandomSeedEnhanced(1, 3);
  EXPECT_GE(v, 1);
  EXPECT_LE(v, 3);
}

}  // namespace
