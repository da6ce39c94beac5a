/*
 * Checks when coroutines started on a component resume, finish and are cancelled. A routine runs
 * inside StartCoroutine up to its first wait, and Frames then drives it on, so most expected
 * counts are one for the start plus one per frame. Routines report through pointers to the test's
 * locals.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Time.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

class Routines : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    host = GameObject::Create("host")->AddComponent<Component>();
  }
  Component* host = nullptr;
};

// Never finishes by itself, so it ends only when stopped or when its host is destroyed or switched
// off.
Routine CountFrames(int* n) {
  for (;;) {
    ++*n;
    co_await NextFrame{};
  }
}

TEST_F(Routines, RunAtOnceThenOncePerFrame) {
  int n = 0;
  host->StartCoroutine(CountFrames(&n));
  EXPECT_EQ(n, 1);
  Frames(3);
  EXPECT_EQ(n, 4);
}

Routine After(WaitForSeconds w, bool* done) {
  co_await w;
  *done = true;
}
Routine AfterReal(double s, bool* done) {
  co_await WaitForSecondsRealtime{s};
  *done = true;
}
Routine AfterWall(double at, bool* done) {
  co_await WaitForWallClock{at};
  *done = true;
}

// Fifty frames make one second: after 49 the real-time wait has 0.02 s left. With the scale at 0
// no game time passes, so the other wait still needs its full second, another 50 frames, once the
// scale is 1 again.
TEST_F(Routines, GameTimeWaitsStopWithTimeScaleButRealTimeWaitsDoNot) {
  bool game = false, realDone = false;
  Time::SetTimeScale(0);
  host->StartCoroutine(After(WaitForSeconds{1}, &game));
  host->StartCoroutine(AfterReal(1, &realDone));
  Frames(49);
  EXPECT_FALSE(realDone);
  Frames(1);
  EXPECT_TRUE(realDone);
  EXPECT_FALSE(game);
  Time::SetTimeScale(1);
  Frames(50);
  EXPECT_TRUE(game);
}

TEST_F(Routines, WallClockWaitFollowsTheInjectedClock) {
  bool done = false;
  host->StartCoroutine(AfterWall(wall.UnixSeconds() + 3600, &done));
  Frames(1);
  EXPECT_FALSE(done);
  wall.Advance(3600);  // an hour passes without frames (a paused phone)
  Frames(1);
  EXPECT_TRUE(done);
}

Routine UntilFlag(bool* flag, int* resumedAtFrame) {
  co_await WaitUntil([flag] { return *flag; });
  *resumedAtFrame = Time::frameCount();
}

TEST_F(Routines, WaitUntilChecksOncePerFrame) {
  bool flag = false;
  int at = -1;
  host->StartCoroutine(UntilFlag(&flag, &at));
  Frames(2);
  EXPECT_EQ(at, -1);
  flag = true;
  Frames(1);
  // The condition fails at the start and in frames 1 and 2. The flag changes between frames, so
  // frame 3 is the first to see it.
  EXPECT_EQ(at, 3);
}

Task<int> Add(int a, int b) {
  co_await NextFrame{};
  co_return a + b;
}
Task<int> Fail() {
  co_await NextFrame{};
  throw std::runtime_error("boom");
}
Routine Outer(int* out, std::string* caught) {
  *out = co_await Add(2, 3);
  try {
    co_await Fail();
  } catch (const std::exception& e) {
    *caught = e.what();
  }
}

// Frame 1 resumes Add, hands 5 to Outer and carries on in the same frame into Fail, which waits
// again. Frame 2 throws inside Fail, and the exception surfaces at Outer's co_await, where it is
// caught.
TEST_F(Routines, InnerFlowsReturnValuesAndPassErrorsToTheirCaller) {
  int out = 0;
  std::string caught;
  auto h = host->StartCoroutine(Outer(&out, &caught));
  Frames(1);
  EXPECT_EQ(out, 5);
  Frames(1);
  EXPECT_EQ(caught, "boom");
  EXPECT_TRUE(h.IsDone());
  EXPECT_EQ(host->RunningRoutineCount(), 0u);
}

Routine Throws(int* steps) {
  ++*steps;
  co_await NextFrame{};
  ++*steps;
  throw std::runtime_error("routine failure");
}

TEST_F(Routines, AnErrorEndsOnlyItsRoutineAndIsLogged) {
  int steps = 0, n = 0;
  auto bad = host->StartCoroutine(Throws(&steps));
  host->StartCoroutine(CountFrames(&n));
  Frames(3);
  EXPECT_EQ(steps, 2);
  EXPECT_TRUE(bad.IsDone());
  EXPECT_EQ(n, 4);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "routine failure"));
}

// Destroy takes effect late, so the first count is 1 at the start plus 1 in the frame of the
// destroy. The second is 1 plus 2 frames, then switching the object off ends it at once.
TEST_F(Routines, EndWithTheirHostOrWhenItsObjectIsSwitchedOff) {
  int a = 0, b = 0;
  auto* other = GameObject::Create("other")->AddComponent<Component>();
  auto ha = host->StartCoroutine(CountFrames(&a));
  auto hb = other->StartCoroutine(CountFrames(&b));
  Destroy(host->gameObject());
  Frames(2);
  other->gameObject()->SetActive(false);
  Frames(2);
  EXPECT_EQ(a, 2);  // ran in the frame of the destroy, not after
  EXPECT_EQ(b, 3);
  EXPECT_TRUE(ha.IsDone());
  EXPECT_TRUE(hb.IsDone());
  EXPECT_EQ(engine->waitingRoutineCount(), 0u);
}

Routine DestroysItsHost(Component* self, int* after) {
  co_await NextFrame{};
  // The host goes away while this routine is still executing, so its coroutine frame has to
  // survive until the next wait.
  DestroyImmediate(self->gameObject());
  co_await NextFrame{};
  ++*after;  // never reached
}

TEST_F(Routines, ARoutineMayDestroyItsOwnHost) {
  int after = 0;
  host->StartCoroutine(DestroysItsHost(host, &after));
  Frames(3);
  EXPECT_EQ(after, 0);
  EXPECT_EQ(engine->waitingRoutineCount(), 0u);
}

Routine Waits(RoutineHandle other, bool* done) {
  co_await other;
  *done = true;
}

// A stopped routine counts as done, so the one awaiting it is released in the following frame
// instead of waiting forever.
TEST_F(Routines, StopAndAwaitAStartedRoutine) {
  int n = 0;
  bool done = false;
  auto counting = host->StartCoroutine(CountFrames(&n));
  host->StartCoroutine(Waits(counting, &done));
  Frames(2);
  EXPECT_FALSE(done);
  host->StopCoroutine(counting);
  Frames(1);
  EXPECT_TRUE(done);
  EXPECT_EQ(n, 3);
}

TEST_F(Routines, EndOfFrameRunsAfterLateUpdate) {
  struct Late : Component {
    // Has no initial value, so it must be set before the first frame calls LateUpdate.
    std::string* s;
    void LateUpdate() override { *s += "L"; }
  };
  std::string order;
  auto* late = GameObject::Create("late")->AddComponent<Late>();
  late->s = &order;
  // The string is a parameter, not a capture: parameters are copied into the coroutine frame,
  // while captures stay in the lambda object and would be lost with it.
  auto eof = [](std::string* s) -> Routine {
    co_await EndOfFrame{};
    *s += "E";
  };
  host->StartCoroutine(eof(&order));
  Frames(1);
  EXPECT_EQ(order, "LE");
}

// Refusal means that not even the part before the first wait runs, and the handle returned tests
// false.
TEST_F(Routines, StartingOnAnInactiveObjectIsRefused) {
  host->gameObject()->SetActive(false);
  int n = 0;
  auto h = host->StartCoroutine(CountFrames(&n));
  EXPECT_EQ(n, 0);
  EXPECT_FALSE(h);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "inactive"));
}

}  // namespace
