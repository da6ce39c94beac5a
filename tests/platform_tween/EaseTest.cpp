/*
 * Checks EaseValue at chosen times and at both ends of every ease, the round trip between eases
 * and their names, and AnimationCurve's interpolation between keys. The expected numbers follow
 * from the formulas, so a changed constant or a swapped In and Out shows up.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/tween/AnimationCurve.h"
#include "platform/tween/Ease.h"

using namespace platform;

namespace {

struct EasePoint {
  Ease ease;
  float t;
  float expected;
};

TEST(Ease, KnownValues) {
  // The bounce rows build on each other: OutBounce at 0.5 is 0.765625, InBounce is 1 minus that,
  // 0.234375, and InOutBounce at 0.25 is half of InBounce at 0.5, 0.1171875.
  const EasePoint points[] = {
      {Ease::Linear, 0.5f, 0.5f},
      {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InOutQuad, 0.75f, 0.875f},
      {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InOutCubic, 0.5f, 0.5f},
      {Ease::InQuart, 0.5f, 0.0625f},
      {Ease::OutQuint, 0.5f, 0.96875f},
      {Ease::OutSine, 0.5f, std::sqrt(0.5f)},
      {Ease::InOutSine, 0.5f, 0.5f},
      {Ease::InExpo, 0.5f, 0.03125f},
      {Ease::OutExpo, 0.5f, 0.96875f},
      {Ease::InCirc, 0.6f, 0.2f},
      {Ease::OutBounce, 0.5f, 0.765625f},
      {Ease::InBounce, 0.5f, 0.234375f},
      {Ease::InOutBounce, 0.25f, 0.1171875f},
      {Ease::OutBack, 0.5f, 1.0876975f},
      {Ease::InBack, 0.5f, -0.0876975f},
      {Ease::OutElastic, 0.5f, 1.015625f},
  };
  for (const auto& p : points)
    EXPECT_NEAR(EaseValue(p.ease, p.t), p.expected, 1e-5f) << EaseName(p.ease) << " at " << p.t;
}

TEST(Ease, EveryEaseRunsFromZeroToOneAndHasAName) {
  // Relies on the enum running without gaps from 0 to InOutBounce; an ease added after that one
  // would not be tested.
  for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
    auto e = static_cast<Ease>(i);
    EXPECT_NEAR(EaseValue(e, 0), 0, 1e-5f) << EaseName(e);
    EXPECT_NEAR(EaseValue(e, 1), 1, 1e-5f) << EaseName(e);
    Ease back;
    ASSERT_TRUE(EaseFromName(EaseName(e), back));
    EXPECT_EQ(back, e);
  }
  Ease unused;
  EXPECT_FALSE(EaseFromName("Wobble", unused));
}

TEST(Ease, OvershootAndPeriodChangeTheShapeAndZeroMeansDefault) {
  EXPECT_FLOAT_EQ(EaseValue(Ease::OutBack, 0.5f, 0), EaseValue(Ease::OutBack, 0.5f));
  // By the usual back formula, overshoot 4 gives 1 + 0.25 * (4 - 2.5) = 1.375, against about 1.088
  // by default.
  EXPECT_GT(EaseValue(Ease::OutBack, 0.5f, 4), EaseValue(Ease::OutBack, 0.5f));
  EXPECT_NE(EaseValue(Ease::OutElastic, 0.3f, 1, 0.6f), EaseValue(Ease::OutElastic, 0.3f));
}

TEST(AnimationCurve, HermiteBetweenKeysAndEndValuesOutside) {
  auto line = AnimationCurve::Linear(0, 0, 2, 1);
  EXPECT_NEAR(line.Evaluate(1), 0.5f, 1e-6f);
  EXPECT_NEAR(line.Evaluate(-3), 0, 1e-6f);
  EXPECT_NEAR(line.Evaluate(9), 1, 1e-6f);

  auto s = AnimationCurve::EaseInOut(0, 0, 1, 1);
  EXPECT_NEAR(s.Evaluate(0.5f), 0.5f, 1e-6f);
  // 3 * 0.0625 - 2 * 0.015625 = 0.15625.
  EXPECT_NEAR(s.Evaluate(0.25f), 0.15625f, 1e-6f);  // flat ends: 3s² - 2s³

  // The infinite last field of the key at time 1 turns off blending towards 9, so 1.5 still gives
  // 5.
  AnimationCurve step({{1, 5, 0, INFINITY}, {0, 2, 0, 0}, {2, 9, 0, 0}});  // sorted on build
  EXPECT_FLOAT_EQ(step.keys().front().time, 0);
  EXPECT_FLOAT_EQ(step.Evaluate(1.5f), 5);  // held until the next key
  // A curve without keys evaluates to 0.
  EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(0.3f), 0);
}

}  // namespace
