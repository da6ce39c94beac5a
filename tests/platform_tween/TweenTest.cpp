/*
 * Checks single tweens from creation to their end: easing, loops, delay, time scale, pausing,
 * killing, and the ready-made moves, rotations, punches and jumps. The tweens act on the transform
 * of a fresh object, and Frames(n) advances them by 0.02 s a frame, so a 0.2 s tween takes 10
 * frames. Easing is OutQuad unless a case sets another, so those that check midway positions
 * mostly ask for Linear. Callbacks count into local variables captured by reference, which
 * therefore have to outlive the frames that are run.
 */
#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/tween/Tweens.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

class TweenTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    obj = GameObject::Create("box");
    t = obj->transform();
  }
  void TearDown() override {
    // The time scale is global. Resetting it here keeps a case that fails while time is stopped
    // from freezing the next one.
    Time::SetTimeScale(1);
    EngineTest::TearDown();
  }
  float X() const { return t->localPosition().x; }

  GameObject* obj = nullptr;
  Transform* t = nullptr;
};

TEST_F(TweenTest, MovesEachFrameAndCompletesOnTheLastFrame) {
  int completed = 0, updates = 0;
  Tween tw = Tweens::DOLocalMove(t, {100, 0, 0}, 0.4f)
                 .SetEase(Ease::Linear)
                 .OnUpdate([&] { ++updates; })
                 .OnComplete([&] { ++completed; });
  EXPECT_FLOAT_EQ(X(), 0);  // nothing happens before the first frame
  Frames(10);
  EXPECT_NEAR(X(), 50, 1e-3f);
  EXPECT_TRUE(tw.IsPlaying());
  Frames(10);
  EXPECT_FLOAT_EQ(X(), 100);
  EXPECT_EQ(completed, 1);
  // 0.4 s is 20 frames, so the completing frame counts as an update too.
  EXPECT_EQ(updates, 20);
  EXPECT_FALSE(tw.IsActive());  // auto-killed
  Frames(5);
  EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, DefaultEaseIsOutQuadAndEasesApply) {
  // With no SetEase the default applies: OutQuad at half time gives 1 - 0.5 * 0.5 = 0.75, while
  // InQuad below gives 0.5 * 0.5 = 0.25.
  Tweens::DOLocalMove(t, {100, 0, 0}, 0.4f);
  auto* other = GameObject::Create("other")->transform();
  Tweens::DOLocalMove(other, {100, 0, 0}, 0.4f).SetEase(Ease::InQuad);
  Frames(10);
  EXPECT_NEAR(X(), 75, 1e-3f);
  EXPECT_NEAR(other->localPosition().x, 25, 1e-3f);
}

struct LoopCase {
  const char* name;
  int loops;
  LoopType type;
  // Incremental starts loop 2 where loop 1 ended, so its middle is 100 + 50 = 150. Yoyo is halfway
  // back at 50, the same as Restart.
  float atHalfOfLoop2;  // x in the middle of the second loop
  // Two yoyo loops end at the start value, and three incremental ones add up to 300.
  float atEnd;
};

TEST_F(TweenTest, LoopKinds) {
  const LoopCase cases[] = {
      {"restart", 3, LoopType::Restart, 50, 100},
      {"yoyo returns", 2, LoopType::Yoyo, 50, 0},
      {"incremental accumulates", 3, LoopType::Incremental, 150, 300},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The previous case leaves x at its own end value, and the next tween would start from there.
    t->SetLocalPosition({});
    int loopsDone = 0;
    Tween tw = Tweens::DOLocalMove(t, {100, 0, 0}, 0.2f)
                   .SetEase(Ease::Linear)
                   .SetLoops(c.loops, c.type)
                   .OnComplete([&] { ++loopsDone; });
    // Duration counts the loops: three of 0.2 s report 0.6.
    EXPECT_FLOAT_EQ(tw.Duration(), 0.2f * c.loops);
    Frames(15);  // 0.3 s: half of loop 2
    EXPECT_NEAR(X(), c.atHalfOfLoop2, 1e-2f);
    EXPECT_EQ(tw.CompletedLoops(), 1);
    // Fifteen frames have run. Five finish loop 2 and each further loop takes ten, so three loops
    // make 30 frames, or 0.6 s.
    Frames(5 + 10 * (c.loops - 2));
    EXPECT_NEAR(X(), c.atEnd, 1e-3f);
    EXPECT_EQ(loopsDone, 1);
  }
}

TEST_F(TweenTest, EndlessLoopsRunUntilKilled) {
  Tween tw = Tweens::DOLocalMove(t, {10, 0, 0}, 0.1f).SetLoops(-1, LoopType::Yoyo);
  Frames(100);
  EXPECT_TRUE(tw.IsPlaying());
  // 100 frames are 2 s, which is 20 loops of 0.1 s.
  EXPECT_EQ(tw.CompletedLoops(), 20);
  EXPECT_TRUE(std::isinf(tw.Duration()));
  tw.Kill();
  float x = X();
  Frames(3);
  EXPECT_FLOAT_EQ(X(), x);
  EXPECT_FALSE(tw.IsActive());
}

TEST_F(TweenTest, DelayPostponesTheStart) {
  int started = 0;
  Tweens::DOLocalMove(t, {100, 0, 0}, 0.2f).SetEase(Ease::Linear).SetDelay(0.1f).OnStart([&] {
    ++started;
  });
  Frames(4);
  EXPECT_EQ(started, 0);
  EXPECT_FLOAT_EQ(X(), 0);
  Frames(1);  // the delay ends exactly on this frame
  EXPECT_EQ(started, 1);
  // The delay comes on top of the duration: 5 frames of waiting and 10 of moving, so the middle is
  // reached at frame 10 and the end at 15.
  Frames(5);
  EXPECT_NEAR(X(), 50, 1e-3f);
  Frames(5);
  EXPECT_FLOAT_EQ(X(), 100);
  EXPECT_EQ(started, 1);
}

TEST_F(TweenTest, UnscaledTweensPlayWhileTimeIsStopped) {
  auto* other = GameObject::Create("other")->transform();
  Tweens::DOLocalMove(t, {100, 0, 0}, 0.2f).SetEase(Ease::Linear);
  // SetUpdate(true) makes this tween run on unscaled time, while the one above follows the time
  // scale.
  Tweens::DOLocalMove(other, {100, 0, 0}, 0.2f).SetEase(Ease::Linear).SetUpdate(true);
  Time::SetTimeScale(0);
  Frames(5);
  EXPECT_FLOAT_EQ(X(), 0);
  EXPECT_NEAR(other->localPosition().x, 50, 1e-3f);
  Time::SetTimeScale(1);
  // The frames spent at scale 0 did not count for the scaled tween, so these five bring it to its
  // middle.
  Frames(5);
  EXPECT_NEAR(X(), 50, 1e-3f);
}

TEST_F(TweenTest, KillWithAndWithoutCompletion) {
  auto* b = GameObject::Create("b")->transform();
  int doneA = 0, doneB = 0;
  Tween a =
      Tweens::DOLocalMove(t, {100, 0, 0}, 1).SetEase(Ease::Linear).OnComplete([&] { ++doneA; });
  Tweens::DOLocalMove(b, {100, 0, 0}, 1).SetEase(Ease::Linear).OnComplete([&] { ++doneB; });
  Frames(10);
  EXPECT_TRUE(Tweens::IsTweening(t));
  a.Kill();
  // Killing by target returns how many tweens were hit. The true flag finishes them first, so b
  // jumps to its end and its OnComplete runs, unlike a plain Kill.
  EXPECT_EQ(Tweens::Kill(b, true), 1);
  EXPECT_NEAR(X(), 20, 1e-3f);  // left where it was
  EXPECT_FLOAT_EQ(b->localPosition().x, 100);
  EXPECT_EQ(doneA, 0);
  EXPECT_EQ(doneB, 1);
  EXPECT_FALSE(Tweens::IsTweening(t));
  EXPECT_FALSE(Tweens::IsTweening(b));
  EXPECT_EQ(Tweens::Kill(b), 0);
}

TEST_F(TweenTest, CompleteJumpsToTheEndAndRunsOnCompleteOnce) {
  int done = 0;
  Tween tw = Tweens::DOLocalMove(t, {100, 0, 0}, 1).SetDelay(5).OnComplete([&] { ++done; });
  // Complete also skips the delay of 5 s that has not yet passed.
  tw.Complete();
  EXPECT_FLOAT_EQ(X(), 100);
  EXPECT_EQ(done, 1);
  tw.Complete();
  Frames(2);
  EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, DiesSilentlyWithItsTarget) {
  int updates = 0, done = 0;
  Tween tw = Tweens::DOLocalMove(t, {100, 0, 0}, 1).OnUpdate([&] { ++updates; }).OnComplete([&] {
    ++done;
  });
  Frames(2);
  EXPECT_EQ(updates, 2);
  Destroy(obj);
  Frames(60);             // past the end: no callback may touch the dead object
  EXPECT_EQ(updates, 3);  // the frame of Destroy still ran it; destruction comes at frame end
  EXPECT_EQ(done, 0);
  EXPECT_FALSE(tw.IsActive());
  EXPECT_EQ(Tweens::PlayingCount(), 0);
}

TEST_F(TweenTest, ValueTweenBoundWithSetTargetDiesWithIt) {
  float v = 0;
  auto* holder = GameObject::Create("holder");
  // A getter and setter pair has no object to watch, so SetTarget supplies one. That ties the
  // tween's life to the holder and lets IsTweening find it.
  Tweens::To([&] { return v; }, [&](float x) { v = x; }, 10.f, 0.2f)
      .SetEase(Ease::Linear)
      .SetTarget(holder);
  Frames(5);
  EXPECT_NEAR(v, 5, 1e-4f);
  EXPECT_TRUE(Tweens::IsTweening(holder));
  Destroy(holder);
  Frames(10);
  // A frame is a tenth of 0.2 s, so the extra step adds 1 to the 5 already reached.
  EXPECT_NEAR(v, 6, 1e-4f);  // one more step in the frame of Destroy
}

TEST_F(TweenTest, FromAndRelative) {
  t->SetLocalPosition({10, 0, 0});
  // From swaps the ends: the tween starts at 50 and runs to the 10 where the object stood, passing
  // 30 halfway.
  Tweens::DOLocalMove(t, {50, 0, 0}, 0.2f).SetEase(Ease::Linear).From();
  EXPECT_FLOAT_EQ(X(), 50);  // jumps to the given value at once
  Frames(5);
  EXPECT_NEAR(X(), 30, 1e-3f);
  Frames(5);
  EXPECT_FLOAT_EQ(X(), 10);

  // The target is an offset from the current x: 10 + 5 = 15.
  Tweens::DOLocalMove(t, {5, 0, 0}, 0.2f).SetEase(Ease::Linear).SetRelative();
  Frames(10);
  EXPECT_FLOAT_EQ(X(), 15);
  // From(true) takes the given value as an offset for the start, so x jumps to 15 - 5 = 10.
  Tweens::DOLocalMove(t, {-5, 0, 0}, 0.2f).From(true);
  EXPECT_FLOAT_EQ(X(), 10);
}

TEST_F(TweenTest, PausePlayRestartAndKeptAfterCompletion) {
  int done = 0;
  // Without SetAutoKill(false) the tween would be gone once complete, and Restart and Rewind
  // further down would have nothing to act on.
  Tween tw = Tweens::DOLocalMove(t, {100, 0, 0}, 0.2f)
                 .SetEase(Ease::Linear)
                 .SetAutoKill(false)
                 .OnComplete([&] { ++done; });
  Frames(5);
  tw.Pause();
  Frames(5);
  EXPECT_NEAR(X(), 50, 1e-3f);
  EXPECT_FALSE(tw.IsPlaying());
  tw.Play();
  Frames(5);
  EXPECT_FLOAT_EQ(X(), 100);
  EXPECT_TRUE(tw.IsActive());
  EXPECT_TRUE(tw.IsComplete());
  // Restart puts the start value back within the call and plays again, so OnComplete runs a second
  // time.
  tw.Restart();
  EXPECT_FLOAT_EQ(X(), 0);
  Frames(10);
  EXPECT_FLOAT_EQ(X(), 100);
  EXPECT_EQ(done, 2);
  // Rewind also returns to the start but leaves the tween stopped, so the frames that follow
  // change nothing.
  tw.Rewind();
  EXPECT_FLOAT_EQ(X(), 0);
  Frames(3);
  EXPECT_FLOAT_EQ(X(), 0);
}

TEST_F(TweenTest, RotationTakesTheShortWayUnlessToldOtherwise) {
  t->SetLocalEulerAngles({0, 0, 350});
  // From 350 to 10 the short way is 20 degrees forward, so halfway is 360. Rounding may show that
  // as just above 0 or just below 360, hence the two-sided check.
  Tweens::DOLocalRotate(t, {0, 0, 10}, 0.2f).SetEase(Ease::Linear);
  Frames(5);
  float z = t->localEulerAngles().z;
  EXPECT_TRUE(z < 0.01f || z > 359.99f) << z;  // passes through 0, not 180

  auto* wheel = GameObject::Create("wheel")->transform();
  // The angle is read back within one turn: 810 ends at 810 - 720 = 90.
  Tweens::DOLocalRotate(wheel, {0, 0, 720 + 90}, 1, RotateMode::FastBeyond360)
      .SetEase(Ease::Linear)
      .OnUpdate([] {});
  Frames(25);  // 405°
  EXPECT_NEAR(wheel->localEulerAngles().z, 45, 1e-2f);
  Frames(25);
  EXPECT_NEAR(wheel->localEulerAngles().z, 90, 1e-2f);
}

TEST_F(TweenTest, PunchComesBackAndJumpLands) {
  t->SetLocalScale({1, 1, 1});
  bool moved = false;
  // The end value equals the start, so the callback has to catch the swing while it happens.
  Tweens::DOPunchScale(t, {0.5f, 0.5f, 0}, 0.5f, 6, 0.5f).OnUpdate([&] {
    if (t->localScale().x > 1.1f) moved = true;
  });
  Frames(25);
  EXPECT_TRUE(moved);
  EXPECT_FLOAT_EQ(t->localScale().x, 1);
  EXPECT_FLOAT_EQ(t->localScale().z, 1);

  auto* ball = GameObject::Create("ball")->transform();
  float highest = 0;
  // Two hops in 0.4 s take 0.2 s each, so the first peak of 3 comes at 0.1 s, or frame 5.
  Tweens::DOJump(ball, {10, 0, 0}, 3, 2, 0.4f).SetEase(Ease::Linear).OnUpdate([&] {
    highest = std::max(highest, ball->position().y);
  });
  Frames(5);  // a quarter: the top of the first hop
  EXPECT_NEAR(ball->position().y, 3, 1e-3f);
  Frames(15);
  EXPECT_NEAR(highest, 3, 1e-3f);
  EXPECT_EQ(ball->position(), Vector3(10, 0, 0));
}

TEST_F(TweenTest, WorldMovesFollowTheParent) {
  auto* parent = GameObject::Create("parent");
  parent->transform()->SetLocalPosition({100, 0, 0});
  parent->transform()->SetLocalScale({2, 2, 2});
  t->SetParent(parent->transform(), false);
  Tweens::DOMove(t, {120, 40, 0}, 0.2f);
  // Both tweens act on the same position at once, and z must still reach 8 although the first one
  // aims at 0.
  Tweens::DOMoveZ(t, 8, 0.2f);
  Frames(10);
  EXPECT_NEAR(t->position().x, 120, 1e-3f);
  EXPECT_NEAR(t->position().y, 40, 1e-3f);
  EXPECT_NEAR(t->position().z, 8, 1e-3f);
  // The parent sits at 100 with scale 2, so world 120 is (120 - 100) / 2 = 10 in local units.
  EXPECT_NEAR(t->localPosition().x, 10, 1e-3f);
}

}  // namespace
