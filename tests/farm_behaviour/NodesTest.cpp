/*
 * Checks how places on the farm are given out and how reward bubbles fly to their target. The node
 * manager reserves a node as it hands it out, while the birth point manager merely picks a free
 * one and leaves the marking to its caller; both report running out with null and a log entry. The
 * bubble tests start a flight with SetTarget, let frames pass or end it by hand, and read what
 * CompleteFun stored in the fixture.
 */
#include <gtest/gtest.h>

#include <string>

#include "AnimalFixture.h"
#include "farm/behaviour/BornMgr.h"
#include "farm/behaviour/MoveTarget.h"
#include "platform/engine/Time.h"

using namespace game;
using platform::GameObject;
using platform::Vector3;

namespace {

class NodesTest : public farm_test::AnimalTest {
 protected:
  BornMgr* Born(int count) {
    auto* root = GameObject::Create("Born");
    for (int i = 0; i < count; ++i) {
      auto* p = GameObject::Create("b" + std::to_string(i), root->transform());
      // Points 3 units apart have distinct positions, which matters because BornMgr releases a
      // point by its position.
      p->transform()->SetLocalPosition({0, 0, 3.f * i});
      p->AddComponent<Node>()->pointType = PointType::BornType;
    }
    // Added after its points, so they are already there whenever the manager looks for them.
    auto* m = root->AddComponent<BornMgr>();
    m->randomSource = &random;
    return m;
  }
};

TEST_F(NodesTest, NodesAreHandedOutInSceneOrderAndAFreedOneComesNext) {
  NodeMgr* land = Land(3);
  platform::Transform* first = land->GetNodeTarget();
  platform::Transform* second = land->GetNodeTarget();
  EXPECT_EQ(first->gameObject()->name(), "p0");
  EXPECT_EQ(second->gameObject()->name(), "p1");
  land->ResetNode(first);
  land->ResetNode(first);  // twice is harmless
  // The freed p0 comes before the untouched p2: the search starts again from the first node.
  EXPECT_EQ(land->GetNodeTarget(), first);
  EXPECT_EQ(land->GetNodeTarget()->gameObject()->name(), "p2");
  EXPECT_EQ(land->GetNodeTarget(), nullptr);
  EXPECT_TRUE(log.Contains("超出数量限制"));
}

TEST_F(NodesTest, TheAnimalCountMovesOnlyWithPlusAndMinus) {
  // The operator must match as a whole: "++" is neither "+" nor "-", so it leaves the count at 1.
  NodeMgr* land = Land(1);
  struct Step {
    const char* op;
    int after;
  } steps[] = {{"+", 1}, {"+", 2}, {"x", 2}, {"", 2}, {"-", 1}, {"++", 1}};
  for (const Step& s : steps) {
    land->CalculationAnimalNum(s.op);
    EXPECT_EQ(land->animalsNum, s.after) << '"' << s.op << '"';
  }
  // The total is a separate figure: it reads 5 while the running count stands at 1.
  EXPECT_EQ(land->AnimalsTotalNum(), 5);
}

TEST_F(NodesTest, BornPointsAreAFreePointOrNoneOnceAllAreTaken) {
  BornMgr* born = Born(3);
  platform::Transform* p = born->GetBornPoint();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(born->GetBornPoint() != nullptr, true) << "drawing does not take the point";
  // Marks the points as taken by hand, since GetBornPoint does not.
  for (auto& n : born->Points()) n->isNull = false;
  EXPECT_EQ(born->GetBornPoint(), nullptr);
  EXPECT_TRUE(log.Contains("数据错误，出生点全部被使用"));
  born->ResetNode(born->Points()[2]->transform()->position());
  EXPECT_TRUE(born->Points()[2]->isNull);
  EXPECT_FALSE(born->Points()[1]->isNull);

  BornMgr* empty = Born(0);
  EXPECT_EQ(empty->GetBornPoint(), nullptr) << "no points: nothing drawn, nothing read";
}

class MoveTargetTest : public farm_test::AnimalTest {
 protected:
  MoveTarget* Bubble(SelectType type, Vector3 at = {}) {
    auto* obj = GameObject::Create("Bubble");
    obj->transform()->SetPosition(at);
    auto* m = obj->AddComponent<MoveTarget>();
    m->_selectType = type;
    // Stores the pool path and the object handed back; a kind that does not call back leaves
    // completed empty.
    m->CompleteFun = [this](const std::string& path, GameObject* pickup) {
      completed = path;
      completedObj = pickup;
    };
    return m;
  }
  std::string completed;
  GameObject* completedObj = nullptr;
};

TEST_F(MoveTargetTest, RisesSwellsThenDriftsToTheTargetAndCompletesIntoItsPool) {
  auto* goal = GameObject::Create("Hud");
  goal->transform()->SetPosition({30, 0, 0});
  MoveTarget* m = Bubble(SelectType::DiamondCarbBubble);
  m->SetTarget(goal->transform(), nullptr);
  // After 1.04 s the bubble has risen by 10 units and swollen to three times its size.
  Frames(52);  // just past a second
  EXPECT_NEAR(m->transform()->position().y, 10, 0.3f);
  EXPECT_NEAR(m->transform()->localScale().x, 3, 0.05f);
  goal->transform()->SetPosition({-30, 0, 0});  // it flies where the target was at the start
  m->PauseDT();
  const Vector3 held = m->transform()->position();
  Frames(100);
  EXPECT_EQ(m->transform()->position(), held);
  m->RestartDT();
  // Allows 61 seconds of flight after the pause; the 2 seconds spent paused must not have moved
  // it.
  Frames(61 * 50);
  EXPECT_NEAR(Vector3::Distance(m->transform()->position(), {30, 0, 0}), 0, 0.01f);
  EXPECT_EQ(completed, "Prefabs/Animals/P_Dia");
  EXPECT_EQ(completedObj, m->gameObject());
}

TEST_F(MoveTargetTest, ATapCompletesAtOnceAndOnlyPooledKindsCallBack) {
  struct Case {
    SelectType type;
    const char* path;
  } cases[] = {{SelectType::RewardCarbBubble, "Prefabs/Animals/P_RedE"},
               {SelectType::CommonRedCarbBubble, "Prefabs/Animals/P_RedE"},
               {SelectType::DiamondCarbBubble, "Prefabs/Animals/P_Dia"},
               {SelectType::DiamondCarbExp, "Prefabs/Animals/P_Exp"},
               {SelectType::Diamond, ""},
               {SelectType::NPCGift, ""}};
  auto* goal = GameObject::Create("Hud");
  for (const Case& c : cases) {
    // Cleared for each kind, or the path of a pooled bubble would linger and fail the kinds that
    // expect none.
    completed.clear();
    MoveTarget* m = Bubble(c.type);
    m->SetTarget(goal->transform(), nullptr);
    // Only 0.2 s into the rise, so the flight is ended midway and any tween left running would
    // still move the bubble.
    Frames(10);
    m->OnCompleteCallBack();
    EXPECT_EQ(completed, c.path) << SelectTypeName(c.type);
    const Vector3 at = m->transform()->position();
    Frames(10);
    EXPECT_EQ(m->transform()->position(), at) << "the flight is over";
  }
}

}  // namespace
