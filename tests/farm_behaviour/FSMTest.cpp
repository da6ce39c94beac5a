/*
 * Runs an animal's state machine, its growth and its walking driver together, frame by frame.
 * Cow() places an animal on a land and points the fixture's born, big, ai and agent at that newest
 * animal, so a test that makes a second one must save the earlier pointers. The tests steer the
 * machine by overwriting the random draws of the standing state or by calling ChangeActiveState,
 * then read the state, the animator flags and the trigger flags. The later tests follow the driver
 * as it reserves a node, walks to it and gives it back.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "AnimalFixture.h"
#include "farm/GrowSystem.h"
#include "platform/engine/Time.h"

using namespace game;
using platform::Vector3;

namespace {

class FSMTest : public farm_test::AnimalTest {};

TEST_F(FSMTest, BuildsItsStatesInOrderAndStartsStanding) {
  NodeMgr* land = Land(3);
  FSMBase* fsm = Cow(land);
  ASSERT_EQ(fsm->states.size(), 3u);
  EXPECT_EQ(fsm->states[0]->StateID(), FSMStateID::Standing);
  EXPECT_EQ(fsm->states[1]->StateID(), FSMStateID::Patrolling);
  EXPECT_EQ(fsm->states[2]->StateID(), FSMStateID::Eating);
  const auto& stand = *fsm->states[0];
  ASSERT_EQ(stand.Triggers.size(), 2u);
  EXPECT_EQ(stand.Triggers[0]->TriggerID(), FSMTriggerID::StandToEat);
  EXPECT_EQ(stand.Triggers[1]->TriggerID(), FSMTriggerID::StandToPatrol);
  EXPECT_EQ(stand.map.at(FSMTriggerID::StandToPatrol), FSMStateID::Patrolling);
  EXPECT_EQ(fsm->states[1]->map.at(FSMTriggerID::PatrolToStand), FSMStateID::Standing);
  EXPECT_EQ(fsm->states[2]->map.at(FSMTriggerID::EatToStand), FSMStateID::Standing);

  EXPECT_EQ(StateOf(fsm), FSMStateID::Standing);
  // Standing is the default as well as the first state, and both pointers must refer to the same
  // object.
  EXPECT_EQ(fsm->defaultState, fsm->currentState);
  EXPECT_TRUE(born->gameObject()->activeSelf());
  EXPECT_FALSE(big->gameObject()->activeSelf());
  EXPECT_EQ(fsm->anim.get(), born);
  EXPECT_TRUE(born->GetBool("isStand"));
  ASSERT_NE(fsm->GrowSystem(), nullptr);
  EXPECT_NE(fsm->GetComponent<Timer>(), nullptr) << "growth runs on a timer of its own";
}

// Default names no state of its own: it resolves to defaultState, which is Standing. Each change
// clears the flag of the state left and sets that of the state entered.
TEST_F(FSMTest, ChangeActiveStateDefaultReturnsToTheDefaultState) {
  FSMBase* fsm = Cow(Land(1));
  fsm->ChangeActiveState(FSMStateID::Eating);
  EXPECT_EQ(StateOf(fsm), FSMStateID::Eating);
  EXPECT_FALSE(born->GetBool("isStand"));
  EXPECT_TRUE(born->GetBool("isEat"));
  fsm->ChangeActiveState(FSMStateID::Default);
  EXPECT_EQ(StateOf(fsm), FSMStateID::Standing);
  EXPECT_FALSE(born->GetBool("isEat"));
  EXPECT_TRUE(born->GetBool("isStand"));
}

// The choice after standing, by the drawn seed, and what follows it.
TEST_F(FSMTest, AfterStandingSeedZeroEatsAndSeedOnePatrols) {
  struct Case {
    int seed;
    FSMStateID next;
    const char* flag;
  } cases[] = {{0, FSMStateID::Eating, "isEat"}, {1, FSMStateID::Patrolling, "isPatrol"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seed);
    FSMBase* fsm = Cow(Land(1));
    Frames(1);  // the driver finds itself on its node at once
    // The seed is drawn on entering Standing, so it is overwritten after the cow has started to
    // stand and before its time runs out.
    Stand(fsm)->randSeed = c.seed;
    const float stood = RunWhile(fsm, FSMStateID::Standing);
    // A stand lasts a whole number of seconds from 5 to 10; the slack of 0.03 covers one frame of
    // 0.02 s.
    EXPECT_GE(stood, 5 - 0.03f);
    EXPECT_LE(stood, 10 + 0.03f);
    EXPECT_EQ(StateOf(fsm), c.next);
    EXPECT_TRUE(born->GetBool(c.flag));
    EXPECT_FALSE(born->GetBool("isStand"));
    if (c.next == FSMStateID::Patrolling) {
      // Already on its node: the patrol lasts one frame.
      Frames(1);
      EXPECT_EQ(StateOf(fsm), FSMStateID::Standing);
      EXPECT_FALSE(fsm->toPatrol);
    } else {
      const float ate = RunWhile(fsm, FSMStateID::Eating);
      EXPECT_GE(ate, 5 - 0.03f);
      EXPECT_LE(ate, 10 + 0.03f);
      EXPECT_EQ(StateOf(fsm), FSMStateID::Standing);
      // Both eating flags must be down again once the animal stands.
      EXPECT_FALSE(fsm->toEat);
      EXPECT_FALSE(fsm->eatOver);
    }
    EXPECT_FALSE(born->GetBool(c.flag));
    EXPECT_TRUE(born->GetBool("isStand"));
  }
}

TEST_F(FSMTest, StandDrawsStayInRangeAndDifferWithinOneMillisecond) {
  FSMBase* fsm = Cow(Land(1));
  std::set<int> times, seeds, counts;
  std::set<std::pair<int, int>> pairs;
  // Many stands entered without the clock moving: the draws are independent all the same.
  for (int i = 0; i < 200; ++i) {
    fsm->ChangeActiveState(FSMStateID::Standing);
    StandState* s = Stand(fsm);
    times.insert(s->standTime);
    seeds.insert(s->randSeed);
    counts.insert(s->randEatCount);
    pairs.insert({s->standTime, s->randSeed});
    // The two fields share a name but not a meaning: the state holds a duration in seconds, the
    // machine the clock time at which the stand ends.
    EXPECT_DOUBLE_EQ(fsm->standTime, FSMBase::Now() + s->standTime);
  }
  EXPECT_EQ(times, (std::set<int>{5, 6, 7, 8, 9, 10}));
  EXPECT_EQ(seeds, (std::set<int>{0, 1}));
  EXPECT_EQ(counts, (std::set<int>{2, 3, 4}));
  // Six stand times by two seeds make 12 pairs, and all of them must turn up. If both values came
  // from one clock reading, each time would be tied to one seed and there would be fewer.
  EXPECT_EQ(pairs.size(), 12u) << "the stand time does not decide the choice";
}

TEST_F(FSMTest, TheGrownModelShowsFromCollectableOrAtOnceWhenAlreadyBig) {
  FSMBase* calf = Cow(Land(2), 0, 2);
  // The second Cow() call below repoints born and big, so the calf's own models are kept here.
  platform::Animator* calfBorn = born;
  platform::Animator* calfBig = big;
  Frames(60);  // 1.2 s: Big at half time, the calf model stays
  EXPECT_EQ(calf->animalData()->growType, AnimalGrowType::Big);
  EXPECT_TRUE(calfBorn->gameObject()->activeSelf());
  // That makes 160 frames, or 3.2 s, well past the 2 s this calf needs to be fully grown.
  Frames(100);
  EXPECT_EQ(calf->animalData()->growType, AnimalGrowType::TakeAway);
  EXPECT_FALSE(calfBorn->gameObject()->activeSelf());
  EXPECT_TRUE(calfBig->gameObject()->activeSelf());
  EXPECT_EQ(calf->anim.get(), calfBig);
  // The flags go to the model now shown.
  calf->ChangeActiveState(FSMStateID::Eating);
  EXPECT_TRUE(calfBig->GetBool("isEat"));

  // At 45 of 60 seconds this one is past half time when it is created, so it shows the grown model
  // at once, unlike the calf that turned Big while on the land.
  FSMBase* grown = Cow(Land(1), 45, 60);
  EXPECT_TRUE(big->gameObject()->activeSelf());
  EXPECT_FALSE(born->gameObject()->activeSelf());
  EXPECT_EQ(grown->anim.get(), big);
}

TEST_F(FSMTest, AModelWithoutAnimatorAndAnUnconfiguredMachineAreLeftAlone) {
  auto* obj = platform::GameObject::Create("Bare");
  auto* fsm = obj->AddComponent<FSMBase>();
  fsm->isConfigFSM = false;
  fsm->characterType = CharacterType::NPC;
  fsm->Init(std::make_shared<AnimalData>());
  EXPECT_TRUE(fsm->states.empty());
  EXPECT_EQ(fsm->currentState, nullptr);
  EXPECT_EQ(fsm->GrowSystem(), nullptr);
  // The machine is updated with no current state here, so its update has to cope with null.
  Frames(5);
  fsm->SetAnimatorBool("isStand", true);  // no animator: nothing to write

  // A visitor's machine has no eating; asking for it keeps the state it has.
  auto* npc = platform::GameObject::Create("Visitor")->AddComponent<FSMBase>();
  npc->characterType = CharacterType::NPC;
  npc->Init(std::make_shared<AnimalData>());
  EXPECT_EQ(npc->states.size(), 2u);
  npc->ChangeActiveState(FSMStateID::Eating);
  EXPECT_EQ(StateOf(npc), FSMStateID::Standing);
}

// ---- the driver ----

TEST_F(FSMTest, TheDriverReservesANodeWalksThereAndCountsItReachedWithinStopDis) {
  NodeMgr* land = Land(3, {20, 0, 0});
  FSMBase* fsm = Cow(land, 0, 600, {0, 0, 0});
  ASSERT_EQ(ai->target.get(), land->nodes()[0]->transform());
  EXPECT_EQ(ai->currentPos(), ai->target.get());
  EXPECT_TRUE(ai->isBornMove);
  // isNull means that the node is free; false marks it as reserved by this animal, before it has
  // walked a step.
  EXPECT_FALSE(land->nodes()[0]->isNull);
  // A known speed fixes the length of a step, which the lower bound on the remaining distance
  // relies on.
  agent->speed = 5;
  Stand(fsm)->randSeed = 1;  // patrol after standing
  Frames(1);
  EXPECT_TRUE(agent->hasDestination());
  EXPECT_EQ(agent->destination(), (Vector3{20, 0, 0}));
  while (!ai->isMoveComplete && platform::Time::time() < 10) Frames(1);
  ASSERT_TRUE(ai->isMoveComplete);
  // With stopDis 1 the target counts as reached under two units away.
  const float left = Vector3::Distance(ai->transform()->position(), {20, 0, 0});
  EXPECT_LT(left, 2.f);
  // At speed 5 a frame of 0.02 s covers 0.1 units, so the first position under 2 units away is no
  // nearer than 1.9, less a rounding margin.
  EXPECT_GE(left, 2.f - 5 * 0.02f - 1e-3f);
  // It stays reached: the patrol after standing lasts a frame.
  RunWhile(fsm, FSMStateID::Standing);
  EXPECT_EQ(StateOf(fsm), FSMStateID::Patrolling);
  Frames(1);
  EXPECT_EQ(StateOf(fsm), FSMStateID::Standing);
}

TEST_F(FSMTest, ResetAIFreesTheNodeAndResetDataForgetsTheTarget) {
  NodeMgr* land = Land(2);
  Cow(land);
  Frames(1);
  ASSERT_TRUE(ai->isMoveComplete);
  // ResetAI gives the node back and clears the reached flag but keeps the target; ResetData drops
  // the target and the node manager as well.
  ai->ResetAI();
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "ResetAI"));
  EXPECT_TRUE(land->nodes()[0]->isNull);
  EXPECT_EQ(ai->currentPos(), nullptr);
  EXPECT_FALSE(ai->isMoveComplete);
  EXPECT_NE(ai->target.get(), nullptr);
  ai->ResetData();  // twice is harmless
  EXPECT_EQ(ai->target.get(), nullptr);
  EXPECT_EQ(ai->nodeMgr(), nullptr);
  EXPECT_TRUE(land->nodes()[0]->isNull);
  EXPECT_TRUE(land->nodes()[1]->isNull);
}

TEST_F(FSMTest, DeactivatingTheAnimalStopsItsDriverListening) {
  Cow(Land(1));
  Frames(1);
  EXPECT_FALSE(ai->isDestroy());
  ai->gameObject()->SetActive(false);
  EXPECT_TRUE(ai->isDestroy());
  // An empty event shows that the driver took its handler off, so the agent cannot call into an
  // inactive animal.
  EXPECT_TRUE(agent->onSearchPath.Empty());
}

}  // namespace
