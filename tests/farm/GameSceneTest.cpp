// The farm scene as shipped: its land slots, node sets and herd restore, and the camera
// offsets of the level-up scenes and the guide framing the places they are meant to show.
#include <gtest/gtest.h>

#include "FarmFixture.h"
#include "platform/engine/Camera.h"

namespace farm_test {

class GameSceneTest : public FarmTest {
 protected:
  void LoadFarmScene() {
    platform::SceneManager::LoadScene("Game");
    Frames(2);
  }
  // Where the camera shows `point` when its rig stands at `rigPos`: viewport x, y.
  static platform::Vector3 SeenFrom(const platform::Vector3& rigPos,
                                    const platform::Vector3& point) {
    auto* rig = platform::GameObject::Find("CameraRig");
    rig->transform()->SetPosition(rigPos);
    return platform::Camera::main()->WorldToViewportPoint(point);
  }
  static void ExpectFramed(const platform::Vector3& v) {
    EXPECT_GT(v.z, 0);
    EXPECT_GT(v.x, 0.25f);
    EXPECT_LT(v.x, 0.75f);
    EXPECT_GT(v.y, 0.2f);
    EXPECT_LT(v.y, 0.8f);
  }
};

TEST_F(GameSceneTest, EveryLandOfTheTableHasASlotWithItsNodesAndTheHerdIsRestored) {
  const int64_t now = game::TimeUtil::GetTimeStamp();
  game::Global::Inst()->userData.cUserData.gLands[2] = game::Land(2, 10, 10);
  Records(0) = {Record(10001, now), Record(10004, now - 1000)};
  LoadFarmScene();
  ASSERT_NE(factory(), nullptr);
  auto& slots = factory()->lockItems();
  ASSERT_EQ(slots.size(), 3u);
  for (size_t i = 0; i < slots.size(); ++i) {
    ASSERT_TRUE(slots[i]) << i;
    EXPECT_EQ(slots[i]->LandID, static_cast<int>(i));
    EXPECT_EQ(slots[i]->nodeMgr()->Index, slots[i]->LandID);
    EXPECT_GE(slots[i]->nodeMgr()->nodes().size(), 10u);
    EXPECT_FALSE(slots[i]->bornMgr()->Points().empty());
  }
  EXPECT_EQ(Animals().size(), 2u);
  EXPECT_EQ(factory()->lockItems()[0]->nodeMgr()->animalsNum, 2);
  EXPECT_EQ(Animals()[1]->animalData->growType, game::AnimalGrowType::TakeAway);
}

TEST_F(GameSceneTest, TheCameraOffsetsFrameTheLandsTheyShow) {
  LoadFarmScene();
  auto centre = [](int index) { return factory()->lockItems()[index]->transform()->position(); };
  auto follow = [](int index, platform::Vector3 offset) {
    auto* head = factory()->lockItems()[index]->gameObject()->FindChild("head")->transform();
    return head->position() + head->rotation() * offset;
  };
  // The level-up scenes of levels 5 and 10.
  ExpectFramed(SeenFrom(follow(1, {40.7f, 133.2f, 91.4f}), centre(1)));
  ExpectFramed(SeenFrom(follow(2, {-102.9f, 133.2f, 84.8f}), centre(2)));
  // The guide's first view of the farm, and the rig where the scene starts it.
  ExpectFramed(SeenFrom({37.4f, 220, 40.1f}, centre(0)));
  ExpectFramed(SeenFrom(platform::Vector3{37.4f, 150, -25}, centre(0)));
}

TEST_F(GameSceneTest, TheGuidesFollowOffsetKeepsTheFirstAnimalInView) {
  LoadFarmScene();
  auto* slot = factory()->lockItems()[0].get();
  mgr()->bornMgr = slot->bornMgr();
  mgr()->nodeMgr = slot->nodeMgr();
  game::InitAnimalData d = Record(10001, game::TimeUtil::GetTimeStamp());
  auto* cow = mgr()->InitSingleAnimal(d);
  ASSERT_NE(cow, nullptr);
  auto* foot = cow->FindChild("foot")->transform();
  auto v = SeenFrom(foot->position() + foot->rotation() * platform::Vector3{11.5f, 136.1f, 149.73f},
                    foot->position());
  EXPECT_GT(v.z, 0);
  EXPECT_GT(v.x, 0.2f);
  EXPECT_LT(v.x, 0.8f);
  EXPECT_GT(v.y, 0.1f);
  EXPECT_LT(v.y, 0.9f);
}

}  // namespace farm_test
