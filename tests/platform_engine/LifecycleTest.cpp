/*
 * Checks when the engine calls component hooks, frame by frame. Recorders write each hook as
 * "tag.Hook" into one journal, which tests clear between steps so that each comparison covers only
 * the latest step. Most hook tests attach the recorder to an inactive object, set it up, then
 * activate it. The destroy tests watch objects through Ref, and the time test reads the clocks
 * directly.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "support/EngineFixture.h"

using namespace platform;
using testing_support::Journal;
using testing_support::Recorder;

namespace {

class Lifecycle : public testing_support::EngineTest {
 protected:
  Recorder* Add(GameObject* g, const std::string& tag, bool frames = false) {
    auto* r = g->AddComponent<Recorder>();
    r->journal = &journal;
    r->tag = tag;
    r->recordFrames = frames;
    return r;
  }
  Journal journal;
};

TEST_F(Lifecycle, HooksRunInOrderAndStartPrecedesTheFirstUpdate) {
  auto* g = GameObject::Create("a");
  // Fields are set after AddComponent, so this recorder's Awake and OnEnable go unheard;
  // attach to an inactive object to hear them.
  g->SetActive(false);
  auto* r = Add(g, "a", true);
  EXPECT_EQ(journal.Join(), "");
  g->SetActive(true);
  EXPECT_EQ(journal.Join(), "a.Awake a.OnEnable");
  journal.Clear();
  // 0.02 s is exactly one fixed step, so Fixed appears once, after Start and before Update.
  engine->Frame(0.02f);
  EXPECT_EQ(journal.Join(), "a.Start a.Fixed a.Update a.Late");
  journal.Clear();
  engine->Frame(0.01f);  // below one fixed step
  EXPECT_EQ(journal.Join(), "a.Update a.Late");
  journal.Clear();
  r->SetEnabled(false);
  engine->Frame(0.02f);
  r->SetEnabled(true);
  // The frame run while disabled adds nothing between the two entries, and enabling again does not
  // repeat Awake.
  EXPECT_EQ(journal.Join(), "a.OnDisable a.OnEnable");
}

TEST_F(Lifecycle, AwakeWaitsUntilTheObjectIsActiveInTheHierarchy) {
  auto* parent = GameObject::Create("p");
  parent->SetActive(false);
  auto* child = GameObject::Create("c", parent->transform());
  Add(child, "c");
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_EQ(journal.Join(), "");
  // The child's own flag was on all along; activating the parent is what makes it active in the
  // hierarchy and wakes it.
  parent->SetActive(true);
  EXPECT_EQ(journal.Join(), "c.Awake c.OnEnable");
  journal.Clear();
  parent->SetActive(false);
  EXPECT_EQ(journal.Join(), "c.OnDisable");
  EXPECT_TRUE(child->activeSelf());
}

TEST_F(Lifecycle, DestroyIsDeferredToTheEndOfTheFrameAndRefsThenReadNone) {
  auto* g = GameObject::Create("doomed");
  g->SetActive(false);
  auto* r = Add(g, "d");
  g->SetActive(true);
  engine->Frame(0.02f);
  journal.Clear();
  Ref<GameObject> ref(g);
  Ref<Recorder> rref(r);
  Destroy(g);
  EXPECT_TRUE(ref);  // still there until the frame ends
  engine->Frame(0.02f);
  EXPECT_EQ(journal.Join(), "d.OnDisable d.OnDestroy");
  EXPECT_FALSE(ref);
  // A Ref to a component reads none as well once its object is destroyed. The raw pointers g and r
  // must not be used from here on.
  EXPECT_EQ(rref, nullptr);
  EXPECT_EQ(GameObject::Find("doomed"), nullptr);
}

TEST_F(Lifecycle, DelayedDestroyWaitsForGameTime) {
  auto* g = GameObject::Create("later");
  Ref<GameObject> ref(g);
  Destroy(g, 0.1f);
  Frames(4);  // 0.08 s
  EXPECT_TRUE(ref);
  // The fifth step of 0.02 s brings game time to the 0.1 s delay.
  Frames(1);
  EXPECT_FALSE(ref);
}

TEST_F(Lifecycle, FixedStepsFollowTheAccumulator) {
  auto* g = GameObject::Create("f");
  g->SetActive(false);
  Add(g, "f", true);
  g->SetActive(true);
  struct Case {
    float dt;
    int steps;
  };
  // 0.05 → 2 steps (0.01 carried), 0.01 → 1 (0.02 reached), 0.1 → 5, 0.005 → 0.
  for (Case c : {Case{0.05f, 2}, Case{0.01f, 1}, Case{0.1f, 5}, Case{0.005f, 0}}) {
    journal.Clear();
    engine->Frame(c.dt);
    int fixed = 0;
    for (auto& l : journal.lines) fixed += l == "f.Fixed";
    EXPECT_EQ(fixed, c.steps) << "dt " << c.dt;
  }
}

TEST_F(Lifecycle, TimeScaleSlowsGameTimeButNotUnscaledTime) {
  Time::SetTimeScale(0.5f);
  // Ten frames of 0.1 s make 1.0 s of unscaled time and, at half scale, 0.5 s of game time.
  Frames(10, 0.1f);
  EXPECT_NEAR(Time::time(), 0.5f, 1e-5);
  EXPECT_NEAR(Time::unscaledTime(), 1.0f, 1e-5);
  EXPECT_NEAR(Time::realtimeSinceStartup(), 1.0f, 1e-5);
  EXPECT_EQ(Time::frameCount(), 10);
}

TEST_F(Lifecycle, PauseReachesActiveComponents) {
  auto* g = GameObject::Create("p");
  g->SetActive(false);
  Add(g, "p");
  g->SetActive(true);
  journal.Clear();
  engine->SetPaused(true);
  engine->SetPaused(true);  // no second report
  engine->SetPaused(false);
  EXPECT_EQ(journal.Join(), "p.Pause p.Resume");
}

TEST_F(Lifecycle, ComponentAddedDuringUpdateStartsNextFrame) {
  struct Spawner : Component {
    Journal* j = nullptr;
    bool done = false;
    void Update() override {
      // Without this guard the second frame would spawn another recorder and add its Awake and
      // OnEnable to the journal.
      if (done) return;
      done = true;
      auto* g = GameObject::Create("spawned");
      g->SetActive(false);
      auto* r = g->AddComponent<Recorder>();
      r->journal = j;
      r->tag = "s";
      r->recordFrames = true;
      // Activated only after its fields are set, so Awake and OnEnable reach the journal, and do
      // so at once, inside the spawner's Update.
      g->SetActive(true);
    }
  };
  GameObject::Create("spawner")->AddComponent<Spawner>()->j = &journal;
  // Two frames of 0.001 s stay below one fixed step, which keeps Fixed out of both expected texts.
  engine->Frame(0.001f);
  // No Start, Update or Late yet: the new component sits out the rest of the frame that created
  // it.
  EXPECT_EQ(journal.Join(), "s.Awake s.OnEnable");
  journal.Clear();
  engine->Frame(0.001f);
  EXPECT_EQ(journal.Join(), "s.Start s.Update s.Late");
}

}  // namespace
