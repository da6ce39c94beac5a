// Growth on the fixed step: grown at half the time, collectable at the end with the growth
// sound, the pause catch-up and the speed-up.
#include <gtest/gtest.h>

#include "FarmFixture.h"
#include "core/AudioManager.h"
#include "launch/LayerHooks.h"
#include "ui/UIManager.h"

namespace farm_test {

using game::AnimalGrowType;

class GrowthTest : public FarmTest {
 protected:
  void SetUp() override {
    FarmTest::SetUp();
    game::AudioManager::Inst()->Init();
  }
  int GrowthSounds() {
    int n = 0;
    for (auto* s : game::AudioManager::Inst()->activeSources)
      if (s->clip() && s->clip()->name() == "GrowUp") ++n;
    return n;
  }
};

TEST_F(GrowthTest, ACalfGrowsAtHalfItsTimeAndIsCollectableAtTheEnd) {
  BuildFarm();
  Breed(0, 10001, game::TimeUtil::GetTimeStamp());  // 60 s
  auto* animal = AnimalOf(Records(0).front());
  ASSERT_NE(animal, nullptr);

  Seconds(29.9f);
  EXPECT_EQ(StageOf(animal), AnimalGrowType::BORN);
  platform::GameObject* growingMark =
      game::UIManager::Inst()->Canvas()->FindChild("TimeUI/ReadyMark");
  EXPECT_TRUE(!growingMark || !growingMark->activeSelf()) << "no mark while it grows";
  Seconds(0.2f);
  EXPECT_EQ(StageOf(animal), AnimalGrowType::Big);
  EXPECT_FALSE(ShowsGrownModel(animal));  // the calf model stays until it is ripe
  Seconds(29.7f);
  EXPECT_EQ(StageOf(animal), AnimalGrowType::Big);
  Seconds(0.2f);
  EXPECT_EQ(StageOf(animal), AnimalGrowType::TakeAway);
  EXPECT_TRUE(animal->growSystem()->isTakeAway);
  EXPECT_TRUE(ShowsGrownModel(animal));
  EXPECT_EQ(GrowthSounds(), 1);
  Seconds(1);
  EXPECT_TRUE(animal->isTakeAway());  // the bar has given way to the collect effect
  // and the ripe animal wears its mark, drawn over the farm by the UI canvas
  platform::GameObject* mark = game::UIManager::Inst()->Canvas()->FindChild("TimeUI/ReadyMark");
  ASSERT_NE(mark, nullptr);
  EXPECT_TRUE(mark->activeInHierarchy());
}

TEST_F(GrowthTest, NoGrowthSoundWhileTheFirstLoadingRuns) {
  game::Global::Inst()->IsInitAnimals = false;
  Records(0) = {Record(10001, game::TimeUtil::GetTimeStamp() - 200)};
  BuildFarm();
  Frames(1);
  EXPECT_EQ(StageOf(AnimalOf(Records(0).front())), AnimalGrowType::TakeAway);
  EXPECT_EQ(GrowthSounds(), 0);
}

TEST_F(GrowthTest, PausedSecondsAreAddedThroughTheSessionHook) {
  Records(0) = {Record(10001, game::TimeUtil::GetTimeStamp() - 10)};  // 50 s left
  game::InstallSessionHooks();                                        // as the launch does
  BuildFarm();
  auto* animal = AnimalOf(Records(0).front());
  ASSERT_NE(animal, nullptr);
  auto& hooks = game::SessionHooks::Get().growthCatchUp;
  ASSERT_EQ(hooks.size(), 1u);
  hooks[0](40);
  EXPECT_NEAR(animal->growSystem()->RemainingTime(), 10, 0.1);
  Seconds(9.8f);
  EXPECT_EQ(StageOf(animal), AnimalGrowType::Big);
  Seconds(0.4f);
  EXPECT_EQ(StageOf(animal), AnimalGrowType::TakeAway);

  // A second farm scene does not add a second hook.
  DestroyFarm();
  BuildFarm();
  EXPECT_EQ(hooks.size(), 1u);
}

TEST_F(GrowthTest, ASpeedUpWhileBornPassesThroughBigInOneStep) {
  BuildFarm();
  Breed(0, 10001, game::TimeUtil::GetTimeStamp());
  auto* animal = AnimalOf(Records(0).front());
  ASSERT_NE(animal, nullptr);
  auto* grow = animal->growSystem();
  int grownCalls = 0;
  grow->growUpAction += [&] { ++grownCalls; };
  grow->AccelerateTime();
  Frames(1);
  EXPECT_EQ(grownCalls, 1);
  EXPECT_EQ(StageOf(animal), AnimalGrowType::TakeAway);
  // Once ripe the growth drives no timer: neither call changes anything.
  grow->AccelerateTime();
  grow->RefreshGrowTime(100);
  Frames(2);
  EXPECT_EQ(StageOf(animal), AnimalGrowType::TakeAway);
  EXPECT_EQ(grow->RemainingTime(), 0);
}

}  // namespace farm_test
