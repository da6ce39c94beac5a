// The herd on the lands: capacity, restoring the saved herd with its ages, the speed-up's
// stored stamp, and the land lists kept in step with the animals.
#include <gtest/gtest.h>

#include "FarmFixture.h"
#include "ui/TipMsg.h"

namespace farm_test {

using game::AnimalGrowType;

TEST_F(FarmTest, TheEleventhAnimalOnALandIsRefusedWithItsTip) {
  BuildFarm(12, 3);
  const int64_t now = game::TimeUtil::GetTimeStamp();
  // Land 1's record allows 30; the farm holds 10 on every land.
  for (int i = 0; i < 10; ++i) Breed(1, 10002, now);
  EXPECT_TRUE(TipTexts().empty());
  Breed(1, 10002, now);

  EXPECT_EQ(Records(1).size(), 10u);
  EXPECT_EQ(factory()->lockItems()[1]->nodeMgr()->animalsNum, 10);
  EXPECT_EQ(Animals().size(), 10u);
  EXPECT_EQ(TipTexts(), std::vector<std::string>{game::TipMsg::NOT_Generator});
}

TEST_F(FarmTest, AnimalsStandOnTheFirstFreeNodesOfTheirLand) {
  BuildFarm();
  const int64_t now = game::TimeUtil::GetTimeStamp();
  Breed(0, 10001, now);
  Breed(0, 10003, now);
  auto& nodes = factory()->lockItems()[0]->nodeMgr()->nodes();
  auto animals = Animals();
  ASSERT_EQ(animals.size(), 2u);
  EXPECT_EQ(animals[0]->transform()->position(), nodes[0]->transform()->position());
  EXPECT_EQ(animals[1]->transform()->position(), nodes[1]->transform()->position());
  EXPECT_FLOAT_EQ(animals[1]->mover->speed, 7);  // a black cattle's pace
}

TEST_F(FarmTest, RestoringTheHerdKeepsEachAnimalsAge) {
  const int64_t now = game::TimeUtil::GetTimeStamp();
  Records(0) = {Record(10001, now), Record(10001, now - 45), Record(10001, now - 200)};
  BuildFarm();

  auto& records = Records(0);
  auto it = records.begin();
  auto* young = AnimalOf(*it++);
  auto* grown = AnimalOf(*it++);
  auto* old = AnimalOf(*it++);
  ASSERT_TRUE(young && grown && old);
  EXPECT_EQ(factory()->animalsObjs[0].size(), 3u);
  EXPECT_EQ(StageOf(young), AnimalGrowType::BORN);
  EXPECT_FALSE(ShowsGrownModel(young));
  // Past half its time: grown, and shown grown, from the start.
  EXPECT_TRUE(ShowsGrownModel(grown));
  // Past its whole time: collectable after the first growth step.
  EXPECT_EQ(StageOf(old), AnimalGrowType::TakeAway);
  EXPECT_TRUE(ShowsGrownModel(old));
  EXPECT_EQ(StageOf(grown), AnimalGrowType::Big);
}

TEST_F(FarmTest, AgesCarryOverARestartAndIgnoreAClockSetBack) {
  BuildFarm();
  const int64_t born = game::TimeUtil::GetTimeStamp();
  Breed(0, 10001, born);
  DestroyFarm();

  wall.Advance(45);  // the game was closed for 45 s
  BuildFarm();
  auto* animal = AnimalOf(Records(0).front());
  ASSERT_NE(animal, nullptr);
  EXPECT_EQ(StageOf(animal), AnimalGrowType::Big);
  EXPECT_NEAR(animal->growSystem()->RemainingTime(), 15, 0.5);
  DestroyFarm();

  wall.Set(static_cast<double>(born - 3600));  // the clock went back an hour
  BuildFarm();
  animal = AnimalOf(Records(0).front());
  ASSERT_NE(animal, nullptr);
  EXPECT_EQ(StageOf(animal), AnimalGrowType::BORN);
  EXPECT_NEAR(animal->growSystem()->RemainingTime(), 60, 0.5);
}

TEST_F(FarmTest, ASpeedUpRipensInOneStepAndMovesTheStoredBirthBack) {
  BuildFarm();
  const int64_t born = game::TimeUtil::GetTimeStamp();
  Breed(0, 10002, born);  // 120 s to grow
  auto* animal = AnimalOf(Records(0).front());
  ASSERT_NE(animal, nullptr);
  animal->AccelerateAnimal();
  EXPECT_EQ(Records(0).front().growTime, born - 120);
  Frames(1);
  EXPECT_EQ(StageOf(animal), AnimalGrowType::TakeAway);
  EXPECT_TRUE(animal->growSystem()->isTakeAway);

  DestroyFarm();
  BuildFarm();
  animal = AnimalOf(Records(0).front());
  ASSERT_NE(animal, nullptr);
  Frames(1);
  EXPECT_EQ(StageOf(animal), AnimalGrowType::TakeAway);
}

TEST_F(FarmTest, CollectingTheLastAnimalLeavesAnEmptyLand) {
  BuildFarm();
  Breed(0, 10001, game::TimeUtil::GetTimeStamp());
  auto* animal = AnimalOf(Records(0).front());
  ASSERT_NE(animal, nullptr);
  factory()->RemoveAnimal(0, animal->initAnimalData(), animal->fsm.get());
  animal->DespawnAnimal();
  Frames(1);
  ASSERT_TRUE(game::Global::Inst()->userData.cUserData.gLands.count(0));
  EXPECT_TRUE(Records(0).empty());
  EXPECT_TRUE(factory()->animalsObjs[0].empty());
  EXPECT_TRUE(Animals().empty());
  // Its node is free again for the next animal.
  EXPECT_TRUE(factory()->lockItems()[0]->nodeMgr()->nodes()[0]->isNull);
}

TEST_F(FarmTest, OnlyTheLandsThePlayerHasAreRestored) {
  const int64_t now = game::TimeUtil::GetTimeStamp();
  Records(0) = {Record(10001, now)};
  Records(1) = {Record(10001, now)};
  game::Global::Inst()->userData.sUserData.LandCount = 1;
  BuildFarm();
  EXPECT_EQ(Animals().size(), 1u);
  EXPECT_EQ(Records(1).size(), 1u);  // kept in the record
}

}  // namespace farm_test
