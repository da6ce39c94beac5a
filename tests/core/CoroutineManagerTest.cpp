/*
 * Checks two layers of coroutine support on simulated frames of 0.02 s. The first fixture drives
 * SteppedRoutine objects through CoroutineManager, which hands out an id at Execute and takes that
 * id for pause, continue, restart and stop. The second starts plain Routine objects on a host
 * component to test the wait objects and the awaiting of a Stream. The routines report through
 * pointers to locals of the test, so those locals must outlive them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "core/CoroutineManager.h"
#include "core/Stream.h"
#include "core/WaitForSecondsUtil.h"
#include "core/WaitForUpdate.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "support/EngineFixture.h"

using namespace game;
using platform::GameObject;
using platform::Routine;

namespace {

class CoroutineManagerTest : public testing_support::EngineTest {
 protected:
  CoroutineManager& mgr() { return *CoroutineManager::Inst(); }
  // Needs an id the manager still keeps, since Find returns null for a forgotten one and the
  // result is dereferenced here.
  CoroutineState StateOf(int id) { return mgr().Find(id)->State(); }
};

// Never ends by itself. The count is one for the start plus one for each frame in which the
// routine is driven.
SteppedRoutine CountFrames(int* n) {
  for (;;) {
    ++*n;
    co_await platform::NextFrame{};
  }
}

TEST_F(CoroutineManagerTest, PauseHoldsTheRoutineAndContinueRunsItOn) {
  int n = 0;
  int id = mgr().Execute(CountFrames(&n), true);
  EXPECT_EQ(n, 1);  // runs at once up to its first wait
  Frames(3);
  EXPECT_EQ(n, 4);
  mgr().Pause(id);
  EXPECT_EQ(StateOf(id), CoroutineState::PASUED);
  Frames(5);
  EXPECT_EQ(n, 4);
  // Continue does not advance the routine at once: the count goes from 4 to 6 through the two
  // frames alone.
  mgr().Continue(id);
  Frames(2);
  EXPECT_EQ(n, 6);
  mgr().Stop(id);
  Frames(3);
  EXPECT_EQ(n, 6);
  EXPECT_EQ(StateOf(id), CoroutineState::STOP);
}

SteppedRoutine LongWait(int* entered, int* after) {
  ++*entered;
  co_await platform::WaitForSeconds{10};
  ++*after;
  co_await platform::WaitForSeconds{10};
  ++*after;
}

TEST_F(CoroutineManagerTest, RestartContinuesWhereTheRoutineStoodInsteadOfRewinding) {
  int entered = 0, after = 0;
  int id = mgr().Execute(LongWait(&entered, &after), true);
  Frames(5);
  // Only 0.1 s of the first ten-second wait has passed. Restart drops the remaining 9.9 s and runs
  // on to the second wait, which then takes its full 500 frames.
  mgr().Restart(id);
  EXPECT_EQ(entered, 1);
  EXPECT_EQ(after, 1);  // the new driver moved it past the wait it stood at
  Frames(499);
  EXPECT_EQ(after, 1);
  Frames(1);
  EXPECT_EQ(after, 2);
  EXPECT_EQ(StateOf(id), CoroutineState::STOP);  // finished
}

TEST_F(CoroutineManagerTest, WithoutAutoStartItWaitsForStartExecute) {
  int n = 0;
  int id = mgr().Execute(CountFrames(&n), false);
  Frames(3);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(StateOf(id), CoroutineState::WAITTING);
  mgr().StartExecute(id);
  mgr().StartExecute(id);  // a second start adds no second driver
  // The start itself counts 1 and the two frames add 2. A second driver would push the total above
  // 3.
  Frames(2);
  EXPECT_EQ(n, 3);
}

TEST_F(CoroutineManagerTest, StopForgetsOnceRoutinesOnlyAndUnknownIdsAreIgnored) {
  int a = 0, b = 0;
  int kept = mgr().Execute(CountFrames(&a), true);
  int once = mgr().ExecuteOnce(CountFrames(&b));
  mgr().Stop(kept);
  mgr().Stop(once);
  EXPECT_NE(mgr().Find(kept), nullptr);
  EXPECT_EQ(mgr().Find(once), nullptr);
  Frames(3);
  // Both routines counted once when they were started, and neither moved after its Stop.
  EXPECT_EQ(a + b, 2);
  for (int unknown : {0, -1, 999999}) {
    mgr().Pause(unknown);
    mgr().Continue(unknown);
    mgr().Restart(unknown);
    mgr().Stop(unknown);
  }
}

TEST_F(CoroutineManagerTest, DelayCallsBackAfterGameTimeAndCanBePaused) {
  int called = 0;
  // One second is 50 frames, so the callback is still outstanding after 49 and comes on the next.
  int id = mgr().Delay(1, [&] { ++called; });
  Frames(49);
  EXPECT_EQ(called, 0);
  Frames(1);
  EXPECT_EQ(called, 1);

  int id2 = mgr().Delay(0.5f, [&] { ++called; });
  mgr().Pause(id2);
  Frames(100);
  EXPECT_EQ(called, 1);
  // The half second ran out during the 100 paused frames. Pausing held back the callback and not
  // the clock, so a single frame is enough now.
  mgr().Continue(id2);
  Frames(1);
  EXPECT_EQ(called, 2);
  EXPECT_NE(id, id2);
}

platform::Task<int> Answer() {
  co_await platform::NextFrame{};
  co_return 42;
}
platform::Task<int> Fails() {
  co_await platform::NextFrame{};
  throw std::runtime_error("boom");
}
SteppedRoutine UsesTasks(int* got, std::string* caught) {
  *got = co_await Answer();
  try {
    co_await Fails();
  } catch (const std::exception& e) {
    *caught = e.what();
  }
  // Nothing in the routine catches this one. It ends the routine, and the manager logs the text
  // and marks the id as stopped.
  throw std::logic_error("routine broke");
}

TEST_F(CoroutineManagerTest, StepsCarryValuesAndErrorsBackIntoTheRoutine) {
  int got = 0;
  std::string caught;
  int id = mgr().Execute(UsesTasks(&got, &caught), true);
  Frames(3);
  EXPECT_EQ(got, 42);
  EXPECT_EQ(caught, "boom");
  EXPECT_EQ(StateOf(id), CoroutineState::STOP);
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "routine broke"));
}

// ---- waits ----------------------------------------------------------------------------------

class CoroutineWaitsTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    host = GameObject::Create("host")->AddComponent<platform::Component>();
  }
  platform::Component* host = nullptr;
};

// The wait is created inside the try block, so an exception from a bad delay ends up in error
// instead of leaving the routine.
Routine DailyWait(float delay, int* done, std::string* error = nullptr) {
  try {
    co_await WaitForSecondsUtil::WaitForTaskDailyTime(delay);
    ++*done;
  } catch (const std::exception& e) {
    if (error) *error = e.what();
  }
}

TEST_F(CoroutineWaitsTest, DailyTimeWaitRunsOnRealTimeAndNegativeIsAtOnce) {
  int done = 0;
  platform::Time::SetTimeScale(0);  // game time stands still
  host->StartCoroutine(DailyWait(1, &done));
  Frames(49);
  EXPECT_EQ(done, 0);
  Frames(1);
  EXPECT_EQ(done, 1);
  host->StartCoroutine(DailyWait(-1, &done));
  // No frame has run since the start, so a negative delay finishes inside StartCoroutine itself.
  EXPECT_EQ(done, 2);
  std::string error;
  host->StartCoroutine(DailyWait(std::nanf(""), &done, &error));
  EXPECT_FALSE(error.empty());
  // The time scale is set through a static call, so it is put back to normal before the test ends.
  platform::Time::SetTimeScale(1);
}

Routine SharedWaits(int* stage) {
  co_await WaitForSecondsUtil::WaitForSecondsOne();
  *stage = 1;
  co_await WaitForSecondsUtil::WaitForSecondsTwo();
  *stage = 2;
  co_await WaitForUpdate{};
  *stage = 3;
}

TEST_F(CoroutineWaitsTest, SharedWaitsAreGameTime) {
  int stage = 0;
  // Equal addresses show that the accessor returns one shared wait object and does not build a new
  // one per call.
  EXPECT_EQ(&WaitForSecondsUtil::WaitForSecondsFive(), &WaitForSecondsUtil::WaitForSecondsFive());
  EXPECT_EQ(WaitForSecondsUtil::WaitForSecondsZero().seconds, 0);
  host->StartCoroutine(SharedWaits(&stage));
  Frames(50);
  EXPECT_EQ(stage, 1);
  // The two-second wait starts when the first one ends, so it needs 100 more frames. WaitForUpdate
  // then takes a single frame.
  Frames(100);
  EXPECT_EQ(stage, 2);
  Frames(1);
  EXPECT_EQ(stage, 3);
}

Routine FirstOf(Stream<int>& s, int* got, std::string* error) {
  try {
    *got = co_await s;
  } catch (const std::exception& e) {
    *error = e.what();
  }
}

TEST_F(CoroutineWaitsTest, AwaitingAStreamTakesItsFirstValueAndLeaves) {
  Stream<int> s;
  int got = 0;
  std::string error;
  host->StartCoroutine(FirstOf(s, &got, &error));
  EXPECT_EQ(s.SubscriberCount(), 1u);
  s.Emit(7);
  // Both values are sent before the next frame. The second must not overwrite the first, because
  // the await is over once it has its value.
  s.Emit(8);
  Frames(1);
  EXPECT_EQ(got, 7);
  EXPECT_EQ(s.SubscriberCount(), 0u);

  host->StartCoroutine(FirstOf(s, &got, &error));
  s.Error(std::make_exception_ptr(std::runtime_error("stream failed")));
  Frames(1);
  EXPECT_EQ(error, "stream failed");
  EXPECT_EQ(got, 7);
}

TEST_F(CoroutineWaitsTest, ARoutineEndedWhileAwaitingAStreamLeavesNoSubscriber) {
  Stream<int> s;
  int got = 0;
  std::string error;
  auto handle = host->StartCoroutine(FirstOf(s, &got, &error));
  auto sub = s.Subscribe([](int) {});
  host->StopCoroutine(handle);
  // The count covers the routine's await and sub. Stopping the routine must remove its own
  // subscription and leave the other.
  EXPECT_EQ(s.SubscriberCount(), 1u);
  sub.Unsubscribe();
  // A repeated Unsubscribe has no effect, so the count ends at 0.
  sub.Unsubscribe();
  EXPECT_EQ(s.SubscriberCount(), 0u);
  s.Emit(1);
  Frames(1);
  EXPECT_EQ(got, 0);
}

}  // namespace
