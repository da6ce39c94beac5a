// The small visiting animals: a tap on one of them rewards every animal of the kinds 61 – 63
// by its own kind and removes it, kind 60 stays; the path is walked in order, fading out on
// the last leg, and the walk stops at its end.
#include <gtest/gtest.h>

#include "core/MessageManager.h"
#include "farm/behaviour/NodeMgr.h"
#include "farm/select/FarmRewards.h"
#include "farm/select/SelectType.h"
#include "farm/visitors/SmallAnimals.h"
#include "farm/visitors/VisitorComponents.h"
#include "launch/ComponentTypes.h"
#include "platform/render/SceneRenderers.h"
#include "ui/UiGameFixture.h"

using namespace game;

namespace {

class SmallAnimalsTest : public ui_test::UiGameTest {
 protected:
  void SetUp() override {
    UiGameTest::SetUp();
    RegisterComponentTypes();
    FarmRewards& r = FarmRewards::Get();
    r.CommonGetRed = [this](sEventType type, FarmRewards::Done, bool) {
      granted.push_back({type, -1, 0});
    };
    r.CommonGetRes = [this](sEventType type, int32_t res, int32_t num, FarmRewards::Done, bool) {
      granted.push_back({type, res, num});
    };
  }
  void TearDown() override {
    FarmRewards::Reset();
    UiGameTest::TearDown();
  }
  SmallAnimal* Animal(SelectType kind) {
    auto* obj = platform::GameObject::Create("small");
    auto* animal = obj->AddComponent<SmallAnimal>();
    Frames(1);  // starts: draws its own kind, which the test then sets
    animal->selectItem->selectType = kind;
    return animal;
  }
  struct Grant {
    sEventType type;
    int32_t res, num;
  };
  std::vector<Grant> granted;
};

TEST_F(SmallAnimalsTest, ATapRewardsAndRemovesTheKinds61To63AndLeavesKind60) {
  platform::Ref<SmallAnimal> offer(Animal(SelectType::SmallAnimalRewardRed));
  platform::Ref<SmallAnimal> red(Animal(SelectType::SmallAnimalCommonRed));
  platform::Ref<SmallAnimal> diamond(Animal(SelectType::SmallAnimalDiamond));
  platform::Ref<SmallAnimal> exp(Animal(SelectType::SmallAnimalExp));
  MessageManager::Inst()->DispatchMsg(EventMsgID::EVENT_GAME_CLICK_SMALLANIMAL, {});
  Frames(1);
  EXPECT_TRUE(offer);
  EXPECT_FALSE(red);
  EXPECT_FALSE(diamond);
  EXPECT_FALSE(exp);
  ASSERT_EQ(granted.size(), 3u);
  EXPECT_EQ(granted[0].type, sEventType::CommonRedLittleAnimal);
  for (size_t i : {size_t{1}, size_t{2}}) {
    EXPECT_EQ(granted[i].type, sEventType::CommonLittleAnimal);
    EXPECT_GE(granted[i].num, 1);
    EXPECT_LE(granted[i].num, 5);
  }
  EXPECT_EQ(granted[1].res, FarmRewards::kDiamond);
  EXPECT_EQ(granted[2].res, FarmRewards::kExp);
}

TEST_F(SmallAnimalsTest, ThePathIsWalkedInOrderFadingOnTheLastLegAndStopsAtItsEnd) {
  auto* path = platform::GameObject::Create("path");
  auto* nodes = path->AddComponent<NodeMgr>();
  for (int i = 0; i < 3; ++i)
    platform::GameObject::Create("n" + std::to_string(i), path->transform())
        ->transform()
        ->SetPosition({i * 20.f, 0, 0});
  auto* obj = platform::GameObject::Create("walker");
  auto* look = obj->AddComponent<platform::render::SpriteRenderer>();
  auto* ai = obj->AddComponent<NPCNodeAI>();
  ai->Init(nodes);
  ai->target = ai->nodes[0];
  // The walker arrives at each node in turn (it is put there; the test has no walkable area).
  std::vector<int> visited;
  for (int step = 0; step < 4; ++step) {
    obj->transform()->SetPosition(ai->target->position());
    Frames(1);
    visited.push_back(ai->index);
  }
  EXPECT_EQ(visited, (std::vector<int>{1, 2, 2, 2}));
  EXPECT_TRUE(ai->isMoveComplete);
  Seconds(0.6f);
  EXPECT_LT(look->color.a, 0.05f);  // faded out on the way to the last node
}

}  // namespace
