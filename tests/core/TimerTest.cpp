/*
 * Checks two ways of measuring time: Timer, a component that counts up in fixed steps and raises
 * events, and CountDownTimer, a plain object that works out its remaining time when it is read. A
 * Timer raises a half-way event, fires at its delay, then either repeats by its interval or
 * completes and removes itself. Delays such as 1.01 lie between multiples of the 0.02 s step, so
 * rounding in the summed time cannot move a firing to another frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CountDownTimer.h"
#include "core/Timer.h"
#include "platform/engine/GameObject.h"
#include "support/EngineFixture.h"

using namespace game;
using platform::GameObject;

namespace {

// One fixed step per frame of 0.02 s.
class TimerTest : public testing_support::EngineTest {
 protected:
  // The fields are set before the next frame, so the timer has not yet counted. A non-zero current
  // stands for a timer restored part-way.
  Timer* MakeTimer(float delay, float current = 0) {
    obj = GameObject::Create("cow");
    Timer* t = obj->AddComponent<Timer>();
    t->delay = delay;
    t->currentTime = current;
    t->onIntervalEvent += [this] { events.push_back("half"); };
    t->onCompleteEvent += [this] { events.push_back("complete"); };
    return t;
  }
  GameObject* obj = nullptr;
  std::vector<std::string> events;
};

TEST_F(TimerTest, RestoredPastItsDelayRaisesHalfWayThenCompleteInOneStepAndRemovesItself) {
  Timer* t = MakeTimer(10, 12);
  Timer* handed = nullptr;
  t->onCompleteCall = [&](Timer& fired) { handed = &fired; };
  Frames(1);
  EXPECT_EQ(events, (std::vector<std::string>{"half", "complete"}));
  // Compares addresses only; by now the timer has been removed and must not be used.
  EXPECT_EQ(handed, t);
  EXPECT_EQ(obj->GetComponent<Timer>(), nullptr);
}

TEST_F(TimerTest, HalfWayIsRaisedOncePerLifeEvenAcrossReset) {
  Timer* t = MakeTimer(1.01f);
  t->autoDestory = false;
  Frames(24);  // 0.48 s
  EXPECT_TRUE(events.empty());
  // Half of 1.01 is 0.505, which lies between 0.48 s after 24 frames and 0.52 s after 26.
  Frames(2);  // 0.52 s
  EXPECT_EQ(events, std::vector<std::string>{"half"});
  t->reset();
  // After reset the time runs from 0 to 0.8 s and passes 0.505 again without a second half-way
  // event. Twenty more frames reach 1.2 s and complete it.
  Frames(40);
  EXPECT_EQ(events, std::vector<std::string>{"half"});
  Frames(20);
  EXPECT_EQ(events, (std::vector<std::string>{"half", "complete"}));
  EXPECT_FALSE(t->enabled());
  EXPECT_EQ(obj->GetComponent<Timer>(), t);  // kept: autoDestory is off
}

TEST_F(TimerTest, RepeatsEveryIntervalThenCompletes) {
  Timer* t = MakeTimer(0.51f);
  int intervals = 0, completes = 0, countAtEnd = 0;
  t->start(
      0.5f, 3, [&](Timer&) { ++intervals; },
      [&](Timer& fired) {
        ++completes;
        countAtEnd = fired.currentCount;
      });
  Frames(26);  // 0.52: first firing
  EXPECT_EQ(intervals, 1);
  // A firing moves the delay on by the interval instead of clearing the time: 0.51 becomes 1.01,
  // and then 1.51 for the third firing.
  EXPECT_FLOAT_EQ(t->delay, 1.01f);
  Frames(25);  // 1.02: second
  EXPECT_EQ(intervals, 2);
  EXPECT_EQ(completes, 0);
  Frames(25);  // 1.52: final
  // The third and final firing calls the completion in place of the interval callback.
  EXPECT_EQ(intervals, 2);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(countAtEnd, 3);
  // Half-way plus the two intermediate firings, then the end.
  EXPECT_EQ(events, (std::vector<std::string>{"half", "half", "half", "complete"}));
}

TEST_F(TimerTest, AHandlerThatRestartsTheTimerKeepsIt) {
  Timer* t = MakeTimer(0.05f);
  int completes = 0;
  t->onCompleteCall = [&](Timer& fired) {
    // Restarting inside the completion must cancel the automatic removal. The second run does not
    // restart, so the timer is gone after it.
    if (++completes == 1) fired.restart();
  };
  Frames(3);
  EXPECT_EQ(completes, 1);
  ASSERT_EQ(obj->GetComponent<Timer>(), t);
  EXPECT_TRUE(t->enabled());
  Frames(3);
  EXPECT_EQ(completes, 2);
  EXPECT_EQ(obj->GetComponent<Timer>(), nullptr);
}

TEST_F(TimerTest, StopHoldsTheCountersAndStartRunsOnFromThem) {
  Timer* t = MakeTimer(1.01f);
  Frames(10);
  t->stop();
  Frames(100);
  EXPECT_NEAR(t->currentTime, 0.2f, 1e-4);
  // Stopping also clears autoStart; the later start() continues from 0.2 s and does not begin
  // again.
  EXPECT_FALSE(t->autoStart);
  t->start();
  Frames(10);
  EXPECT_NEAR(t->currentTime, 0.4f, 1e-4);
}

TEST_F(TimerTest, StartingWithAutoStartOffLeavesItDisabled) {
  obj = GameObject::Create("cow");
  // While the object is inactive the component does not start, which leaves time to turn autoStart
  // off first.
  obj->SetActive(false);
  Timer* t = obj->AddComponent<Timer>();
  t->autoStart = false;
  obj->SetActive(true);
  Frames(5);
  EXPECT_FALSE(t->enabled());
  EXPECT_EQ(t->currentTime, 0);
}

TEST_F(TimerTest, EndlessTimerFiresOncePerInterval) {
  Timer* t = MakeTimer(0.11f);
  t->repeatCount = 0;
  t->interval = 0.1f;
  Frames(50);  // 1 s: firings at 0.12, 0.22, … 0.92
  // A repeat count of 0 means no end. The tenth firing would be due at 1.01 s, just after these 50
  // frames.
  EXPECT_EQ(t->currentCount, 9);
  EXPECT_TRUE(t->enabled());
}

TEST_F(TimerTest, CopyKeepsSettingsButNotListeners) {
  Timer* t = MakeTimer(3, 1);
  GameObject* copy = obj->Clone(nullptr);
  Timer* c = copy->GetComponent<Timer>();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->delay, 3);
  EXPECT_EQ(c->currentTime, 1);
  // Delay and elapsed time are copied but handlers are not, so the copy does not report to the
  // original's listeners.
  EXPECT_TRUE(c->onCompleteEvent.Empty());
  EXPECT_FALSE(t->onCompleteEvent.Empty());
}

// ---- CountDownTimer -------------------------------------------------------------------------

class CountDownTimerTest : public testing_support::EngineTest {};

// Reads a countdown in each fixed step.
class Reader : public platform::Component {
 public:
  CountDownTimer* timer = nullptr;
  float seen = -1;

 protected:
  // Reading from the fixed step puts one read at a different clock value from the read after the
  // frame.
  void FixedUpdate() override { seen = timer->CurrentTime(); }
};

TEST_F(CountDownTimerTest, ReadTwiceInAFrameChangesOnlyOnce) {
  CountDownTimer timer(5);
  auto* reader = GameObject::Create("reader")->AddComponent<Reader>();
  reader->timer = &timer;
  Frames(1, 0.03f);  // the fixed step reads at 0.02, the frame ends at 0.03
  EXPECT_NEAR(reader->seen, 4.98f, 1e-5);
  // The first read in a frame settles the value, so the 0.01 s between step and frame end does not
  // show yet.
  EXPECT_FLOAT_EQ(timer.CurrentTime(), reader->seen);
  reader->SetEnabled(false);
  Frames(1, 0.03f);
  // The next frame's read catches up on the time skipped: 5 minus 0.06 is 4.94.
  EXPECT_NEAR(timer.CurrentTime(), 4.94f, 1e-5);
}

TEST_F(CountDownTimerTest, PauseHoldsAndContinueRunsOn) {
  CountDownTimer timer(2);
  Frames(25);
  timer.Pause();
  Frames(100);
  EXPECT_NEAR(timer.CurrentTime(), 1.5f, 1e-4);
  timer.Continue();
  Frames(25);
  EXPECT_NEAR(timer.CurrentTime(), 1.0f, 1e-4);
  // The percentage is the elapsed share, not the remaining one, which is why End brings it to 1.
  EXPECT_NEAR(timer.GetPercent(), 0.5f, 1e-4);
  timer.End();
  EXPECT_TRUE(timer.IsTimeUp());
  EXPECT_EQ(timer.GetPercent(), 1);
}

TEST_F(CountDownTimerTest, RunsOutThenAutoCycleStartsOver) {
  CountDownTimer once(0.1f), cycling(0.1f, true);
  Frames(10);
  EXPECT_TRUE(once.IsTimeUp());
  EXPECT_TRUE(cycling.IsTimeUp());
  // A new frame is needed, because a second read within the same frame would not restart the
  // cycle.
  Frames(1);
  EXPECT_TRUE(once.IsTimeUp());
  EXPECT_FALSE(cycling.IsTimeUp());  // restarted on this read
  EXPECT_FLOAT_EQ(cycling.CurrentTime(), 0.1f);
}

TEST_F(CountDownTimerTest, StoppedAtCreationWaitsForStartAndNegativeDurationIsZero) {
  // The third argument controls whether the countdown runs from creation; the 0.2 s before Start
  // are not counted.
  CountDownTimer timer(1, false, false);
  Frames(10);
  EXPECT_FLOAT_EQ(timer.CurrentTime(), 1);
  timer.Start();
  Frames(10);
  EXPECT_NEAR(timer.CurrentTime(), 0.8f, 1e-4);
  CountDownTimer none(-3);
  // A negative duration is raised to 0, so the countdown is finished from the start.
  EXPECT_EQ(none.Duration, 0);
  EXPECT_TRUE(none.IsTimeUp());
}

}  // namespace
