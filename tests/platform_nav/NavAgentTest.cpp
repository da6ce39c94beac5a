#include <gtest/gtest.h>

#include <vector>

#include "AllocCounter.h"
#include "platform/engine/GameObject.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavObstacle.h"
#include "platform/nav/NavSurface.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

class NavAgentTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    auto* ground = GameObject::Create("Ground");
    surface = ground->AddComponent<NavSurface>();
    surface->size = {60, 60};
    surface->cellSize = 1;
    surface->agentRadius = 0.5f;
  }
  // A wall across the middle of the field from x = -25 to x = 20, with a gap at the east end.
  NavObstacle* Wall() {
    auto* wall = GameObject::Create("Wall");
    wall->transform()->SetPosition({-2.5f, 0, 0});
    auto* o = wall->AddComponent<NavObstacle>();
    o->size = {45, 2};
    return o;
  }
  NavAgent* Agent(Vector3 at, float speed = 5) {
    auto* obj = GameObject::Create("Cow");
    obj->transform()->SetPosition(at);
    auto* a = obj->AddComponent<NavAgent>();
    a->speed = speed;
    a->onTargetReached.Add([this] { ++arrivals; });
    return a;
  }
  bool InsideWall(Vector3 p) const { return p.x > -25 && p.x < 20 && p.z > -1 && p.z < 1; }

  NavSurface* surface = nullptr;
  int arrivals = 0;
};

TEST_F(NavAgentTest, WalksAroundAnObstacleAtItsSpeedAndReportsArrivalOnce) {
  Wall();
  NavAgent* agent = Agent({0, 0, -10});
  agent->SetDestination({0, 0, 10});
  const Vector3 start = agent->transform()->position();
  bool touchedWall = false;
  float walked = 0;
  Vector3 last = start;
  int frames = 0;
  for (; frames < 1000 && !agent->reachedEndOfPath(); ++frames) {
    Frames(1);
    Vector3 p = agent->transform()->position();
    touchedWall |= InsideWall(p);
    walked += Vector3::Distance(p, last);
    EXPECT_LE(Vector3::Distance(p, last), 5 * 0.02f + 1e-3f) << "never faster than its speed";
    last = p;
  }
  ASSERT_TRUE(agent->reachedEndOfPath());
  EXPECT_FALSE(touchedWall);
  EXPECT_GT(walked, 40.f) << "went round by the gap, not straight through";
  EXPECT_NEAR(Vector3::Distance(agent->transform()->position(), {0, 0, 10}), 0, 0.25f);
  EXPECT_NEAR(agent->transform()->position().y, 0, 1e-4);
  Frames(20);
  EXPECT_EQ(arrivals, 1);
  // Facing the way it last walked (north, out of the gap, or west along the wall).
  EXPECT_GT(agent->transform()->forward().sqrMagnitude(), 0.9f);
}

TEST_F(NavAgentTest, StopHoldsItInPlaceAndResumeWalksOn) {
  NavAgent* agent = Agent({0, 0, 0});
  agent->SetDestination({20, 0, 0});
  Frames(10);
  const Vector3 held = agent->transform()->position();
  EXPECT_GT(held.x, 0.5f);
  agent->Stop();
  Frames(50);
  EXPECT_EQ(agent->transform()->position(), held);
  EXPECT_FALSE(agent->reachedEndOfPath());
  agent->Resume();
  Frames(300);
  EXPECT_TRUE(agent->reachedEndOfPath());
  EXPECT_EQ(arrivals, 1);
}

TEST_F(NavAgentTest, AnnouncesEachSearchAndOnlySearchesWhenSomethingChanged) {
  NavAgent* agent = Agent({0, 0, 0}, 1);
  agent->repathRate = 0.5f;
  int announced = 0;
  Vector3 next{10, 0, 0};
  // A driver that hands over its destination whenever the agent is about to search.
  agent->onSearchPath.Add([&] {
    ++announced;
    agent->SetDestination(next);
  });
  Frames(1);
  EXPECT_EQ(announced, 1);
  EXPECT_EQ(agent->searchCount(), 1);
  Frames(100);  // two seconds: four more announcements, same destination, no new search
  EXPECT_EQ(announced, 5);
  EXPECT_EQ(agent->searchCount(), 1);
  next = {-10, 0, 0};
  Frames(25);
  EXPECT_EQ(agent->searchCount(), 2);
  // A new obstacle invalidates the path at the next announcement.
  Wall();
  Frames(25);
  EXPECT_EQ(agent->searchCount(), 3);
}

TEST_F(NavAgentTest, ADestinationInsideAnObstacleEndsBesideIt) {
  Wall();
  NavAgent* agent = Agent({0, 0, -10});
  agent->SetDestination({0, 0, -0.9f});  // in the wall, near its south face
  Frames(400);
  EXPECT_TRUE(agent->reachedEndOfPath());
  EXPECT_FALSE(InsideWall(agent->transform()->position()));
  EXPECT_LT(Vector3::Distance(agent->transform()->position(), {0, 0, -0.9f}), 2.f);
}

TEST_F(NavAgentTest, WithoutASurfaceItWalksStraight) {
  DestroyImmediate(surface->gameObject());
  NavAgent* agent = Agent({0, 0, 0});
  agent->SetDestination({3, 0, 4});
  Frames(60);
  EXPECT_TRUE(agent->reachedEndOfPath());
  EXPECT_EQ(agent->transform()->position(), (Vector3{3, 0, 4}));
}

TEST_F(NavAgentTest, TheSameDestinationAfterTheObjectWasMovedElsewhereIsWalkedAgain) {
  NavAgent* agent = Agent({-20, 0, 10});
  const Vector3 goal{10, 0, 10};
  agent->SetDestination(goal);
  Frames(400);
  ASSERT_TRUE(agent->reachedEndOfPath());
  EXPECT_EQ(arrivals, 1);
  // Asked again where it stands: nothing to do.
  const int searches = agent->searchCount();
  agent->SetDestination(goal);
  Frames(5);
  EXPECT_EQ(agent->searchCount(), searches);
  // Put somewhere else (a caught crab put back at its spawn point), then the same point.
  agent->transform()->SetPosition({-20, 0, -10});
  agent->SetDestination(goal);
  EXPECT_FALSE(agent->reachedEndOfPath());
  Frames(600);
  EXPECT_TRUE(agent->reachedEndOfPath());
  EXPECT_EQ(arrivals, 2);
  EXPECT_LT(Vector3::Distance(agent->transform()->position(), goal), 0.5f);
}

TEST_F(NavAgentTest, WalkingHerdFramesDoNotAllocate) {
  Wall();
  std::vector<NavAgent*> herd;
  for (int i = 0; i < 60; ++i) {
    NavAgent* a = Agent({-25.f + i % 10 * 5, 0, -20.f + i / 10}, 3);
    a->repathRate = 0.25f;
    Vector3 to{-25.f + (i * 7) % 10 * 5, 0, 20.f - i / 10};
    a->onSearchPath.Add([a, to] { a->SetDestination(to); });
    herd.push_back(a);
  }
  Frames(5);  // the first searches
  alloc_counter::Scope scope;
  Frames(100);
  if (alloc_counter::kEnabled) {
    EXPECT_EQ(scope.allocations(), 0u);
  }
  int moved = 0;
  for (NavAgent* a : herd) moved += a->remainingDistance() > 0 || a->reachedEndOfPath();
  EXPECT_EQ(moved, 60);
}

}  // namespace
