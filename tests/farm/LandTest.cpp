// The land slots: unlocking by level at a player-data refresh, the per-land count message.
#include <gtest/gtest.h>

#include "FarmFixture.h"
#include "core/MessageManager.h"
#include "platform/engine/Animator.h"
#include "platform/render/SceneRenderers.h"

namespace farm_test {

// True only when all four signs agree: ground, lock, factory sprite and animator. A false result
// therefore means at least one sign is still locked, not that all are.
static bool LooksUnlocked(game::LockItem* slot) {
  auto* ground =
      slot->gameObject()->FindChild("Ground")->GetComponent<platform::render::GroundRenderer>();
  auto* lock = slot->gameObject()->FindChild("Lock");
  auto* factoryModel = slot->gameObject()->FindChild(game::LockItem::kFactoryPath);
  return !ground->locked && !lock->activeSelf() &&
         factoryModel->GetComponent<platform::render::SpriteRenderer>()->enabled() &&
         factoryModel->GetComponent<platform::Animator>()->enabled();
}

TEST_F(FarmTest, ALandUnlocksAtTheRefreshAfterItsLevelIsReached) {
  BuildFarm();
  auto* first = factory()->lockItems()[0].get();
  auto* second = factory()->lockItems()[1].get();
  EXPECT_EQ(first->lockLevel, "1");
  EXPECT_EQ(second->lockLevel, "5");
  // The record allows 30, but the slot and its node set both take the farm's limit of 10.
  EXPECT_EQ(second->animalsMaxCount, 10);
  EXPECT_EQ(second->nodeMgr()->animalsTotalNum, 10);
  EXPECT_TRUE(LooksUnlocked(first));
  EXPECT_FALSE(LooksUnlocked(second));

  game::Global::Inst()->userData.level = 5;
  EXPECT_FALSE(LooksUnlocked(second));  // not before the refresh
  // Raising the level alone notifies no slot; this call makes them compare it with their lockLevel
  // again.
  factory()->DispatchAniFun();
  EXPECT_TRUE(LooksUnlocked(second));

  // Never locked again within the run.
  game::Global::Inst()->userData.level = 1;
  // Level 1 is below the required 5 again, yet the refresh must leave the open land as it is.
  factory()->DispatchAniFun();
  EXPECT_TRUE(LooksUnlocked(second));
}

TEST_F(FarmTest, ALandWithoutARecordIsUnlockedFromTheStart) {
  // Erased before the build, so the slot finds no record and keeps level "0", which the player's
  // level 1 already meets.
  game::Global::Inst()->userData.cUserData.gLands.erase(1);
  BuildFarm();
  EXPECT_EQ(factory()->lockItems()[1]->lockLevel, "0");
  EXPECT_TRUE(LooksUnlocked(factory()->lockItems()[1].get()));
}

TEST_F(FarmTest, TheLandsCountMessageReachesItsSlotOnly) {
  BuildFarm();
  // The message id is the land id and the payload its count. No animal was bred, so the 4 can only
  // come from the message.
  game::MessageManager::Inst()->DispatchMsg(1, {4});
  EXPECT_EQ(factory()->lockItems()[1]->animalsCount, 4);
  EXPECT_EQ(factory()->lockItems()[0]->animalsCount, 0);
}

}  // namespace farm_test
