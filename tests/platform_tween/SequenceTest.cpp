/*
 * Checks how several tweens share one timeline: turns, overlaps, gaps, callbacks, loops, nesting,
 * killing and completing. A case builds a sequence, then steps the engine with Frames(n), where a
 * frame is 0.02 s, so 5 frames make 0.1 s, and compares positions with what the timeline gives at
 * that moment. SetUp makes easing linear, so the expected positions are plain fractions of the
 * distance. Callbacks append words to one shared string, which shows both their order and how
 * often they ran.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/tween/Tweens.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

class SequenceTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Tweens::defaultEase = Ease::Linear;
    a = GameObject::Create("a")->transform();
    b = GameObject::Create("b")->transform();
  }
  void TearDown() override {
    // The default ease is static and outlives the fixture, so it has to go back to OutQuad or
    // later tests in the same run would see Linear.
    Tweens::defaultEase = Ease::OutQuad;
    EngineTest::TearDown();
  }
  float Ax() const { return a->localPosition().x; }
  float Bx() const { return b->localPosition().x; }

  Transform* a = nullptr;
  Transform* b = nullptr;
  std::string journal;
};

TEST_F(SequenceTest, AppendRunsInTurnFromWhereThePreviousLeftOff) {
  auto seq = Tweens::Sequence();
  // The second move takes its start when its turn comes. Had it read x = 0 here, x would drop back
  // at 0.2 s instead of staying at 100.
  seq.Append(Tweens::DOLocalMove(a, {100, 0, 0}, 0.2f))
      .Append(Tweens::DOLocalMove(a, {100, 50, 0}, 0.2f))
      .OnComplete([&] { journal += "done "; });
  EXPECT_FLOAT_EQ(seq.Duration(), 0.4f);
  Frames(5);
  EXPECT_NEAR(Ax(), 50, 1e-3f);
  EXPECT_FLOAT_EQ(a->localPosition().y, 0);
  Frames(10);  // 0.3 s: halfway through the second
  EXPECT_FLOAT_EQ(Ax(), 100);
  EXPECT_NEAR(a->localPosition().y, 25, 1e-3f);
  Frames(5);
  EXPECT_FLOAT_EQ(a->localPosition().y, 50);
  EXPECT_EQ(journal, "done ");
  EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, JoinInsertAndIntervalsPlaceTweensOnTheTimeline) {
  auto* c = GameObject::Create("c")->transform();
  auto seq = Tweens::Sequence();
  // The last call shifts what is already placed: a runs 0.2 to 0.4, b 0.2 to 0.6 and c 0.5 to 0.7,
  // and the latest end gives the duration.
  seq.AppendInterval(0.1f)
      .Append(Tweens::DOLocalMove(a, {100, 0, 0}, 0.2f))        // 0.1 .. 0.3
      .Join(Tweens::DOLocalMove(b, {100, 0, 0}, 0.4f))          // 0.1 .. 0.5
      .Insert(0.4f, Tweens::DOLocalMove(c, {100, 0, 0}, 0.2f))  // 0.4 .. 0.6
      .PrependInterval(0.1f);                                   // everything 0.1 later
  EXPECT_FLOAT_EQ(seq.Duration(), 0.7f);
  Frames(10);  // 0.2 s
  EXPECT_FLOAT_EQ(Ax(), 0);
  EXPECT_FLOAT_EQ(Bx(), 0);
  Frames(5);  // 0.3
  EXPECT_NEAR(Ax(), 50, 1e-3f);
  EXPECT_NEAR(Bx(), 25, 1e-3f);
  Frames(10);  // 0.5
  EXPECT_FLOAT_EQ(Ax(), 100);
  // At 0.5 s b is 0.3 s into its 0.4 s, while c is just at its start.
  EXPECT_NEAR(Bx(), 75, 1e-3f);
  EXPECT_NEAR(c->localPosition().x, 0, 1e-3f);
  Frames(5);  // 0.6
  EXPECT_NEAR(c->localPosition().x, 50, 1e-3f);
  Frames(5);
  EXPECT_FLOAT_EQ(c->localPosition().x, 100);
}

TEST_F(SequenceTest, CallbacksRunWhenThePlayheadPassesThem) {
  auto seq = Tweens::Sequence();
  // The callback at 0.15 falls inside the interval that ends at 0.2, so it adds no length and
  // "end" comes at 0.2.
  seq.AppendCallback([&] { journal += "start "; })
      .Append(Tweens::DOLocalMove(a, {100, 0, 0}, 0.1f).OnComplete([&] { journal += "moved "; }))
      .AppendCallback([&] { journal += "after "; })
      .AppendInterval(0.1f)
      .InsertCallback(0.15f, [&] { journal += "mid "; })
      .OnComplete([&] { journal += "end"; });
  Frames(1);
  EXPECT_EQ(journal, "start ");
  // The move's own OnComplete and the callback appended behind it fall due on the same frame, and
  // must run in timeline order.
  Frames(4);  // 0.1
  EXPECT_EQ(journal, "start moved after ");
  Frames(2);  // 0.14
  EXPECT_EQ(journal, "start moved after ");
  Frames(1);  // 0.16
  EXPECT_EQ(journal, "start moved after mid ");
  Frames(10);
  EXPECT_EQ(journal, "start moved after mid end");
}

TEST_F(SequenceTest, LoopsRestartAndYoyoTheWholeTimeline) {
  auto restart = Tweens::Sequence();
  restart.Append(Tweens::DOLocalMove(a, {100, 0, 0}, 0.1f))
      .Append(Tweens::DOLocalMove(a, {100, 100, 0}, 0.1f))
      .SetLoops(2, LoopType::Restart);
  auto yoyo = Tweens::Sequence();
  yoyo.Append(Tweens::DOLocalMove(b, {100, 0, 0}, 0.1f))
      .AppendInterval(0.1f)
      .SetLoops(2, LoopType::Yoyo);
  Frames(12);  // 0.24: loop 2 of restart at 0.04, yoyo coming back through its interval
  EXPECT_NEAR(Ax(), 40, 1e-3f);
  EXPECT_FLOAT_EQ(a->localPosition().y, 0);  // the second tween was rewound
  EXPECT_FLOAT_EQ(Bx(), 100);
  // The way back mirrors the time: 0.4 - 0.32 leaves the playhead at 0.08, or 80 of 100.
  Frames(4);  // 0.32: yoyo moving back
  EXPECT_NEAR(Bx(), 80, 1e-3f);
  Frames(4);
  EXPECT_FLOAT_EQ(a->localPosition().y, 100);
  EXPECT_FLOAT_EQ(Bx(), 0);
  EXPECT_FALSE(restart.IsActive());
  EXPECT_FALSE(yoyo.IsActive());
}

TEST_F(SequenceTest, KillingTheSequenceKillsItsTweensAndADeadChildIsSkipped) {
  auto* doomed = GameObject::Create("doomed");
  Tween first = Tweens::DOLocalMove(doomed->transform(), {100, 0, 0}, 0.1f);
  Tween second = Tweens::DOLocalMove(a, {100, 0, 0}, 0.1f);
  auto seq = Tweens::Sequence();
  seq.Append(first).Append(second);
  Frames(1);
  Destroy(doomed);
  // Ten frames in all cover both 0.1 s slots, so the second move still gets its full turn.
  Frames(9);
  EXPECT_FALSE(first.IsActive());
  EXPECT_FLOAT_EQ(Ax(), 100);  // the rest of the sequence went on

  Tween inner = Tweens::DOLocalMove(b, {100, 0, 0}, 1);
  auto other = Tweens::Sequence();
  other.Append(inner);
  Frames(5);
  other.Kill();
  float x = Bx();
  Frames(5);
  EXPECT_FLOAT_EQ(Bx(), x);
  EXPECT_FALSE(inner.IsActive());
  inner.Restart();  // inert
  Frames(1);
  EXPECT_FLOAT_EQ(Bx(), x);
}

TEST_F(SequenceTest, ATweenJoinsOnlyOneSequence) {
  Tween tw = Tweens::DOLocalMove(a, {100, 0, 0}, 0.1f);
  auto s1 = Tweens::Sequence();
  auto s2 = Tweens::Sequence();
  s1.Append(tw);
  // The first sequence keeps the tween. The second refuses it with a warning and stays empty,
  // hence its zero duration.
  s2.Append(tw);
  EXPECT_FLOAT_EQ(s1.Duration(), 0.1f);
  EXPECT_FLOAT_EQ(s2.Duration(), 0);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "sequence"));
}

TEST_F(SequenceTest, NestedSequencesAndCompleteOfAWholeSequence) {
  auto inner = Tweens::Sequence();
  inner.Append(Tweens::DOLocalMove(a, {100, 0, 0}, 0.1f))
      .Append(Tweens::DOLocalMove(b, {100, 0, 0}, 0.1f));
  auto outer = Tweens::Sequence();
  outer.AppendInterval(0.1f).Append(inner).OnComplete([&] { journal += "outer"; });
  Frames(10);  // 0.2
  EXPECT_FLOAT_EQ(Ax(), 100);
  EXPECT_FLOAT_EQ(Bx(), 0);
  // Completing the outer sequence carries the nested one to its end within the call, so b arrives
  // without another frame.
  outer.Complete();
  EXPECT_FLOAT_EQ(Bx(), 100);
  EXPECT_EQ(journal, "outer");
}

}  // namespace
