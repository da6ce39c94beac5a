// The catalogue: the breeding list follows the configuration's order, ids above the six
// kinds get a growing time but no row, and the day's allowance comes from the right place.
#include <gtest/gtest.h>

#include <fstream>

#include "FarmFixture.h"
#include "data/Paths.h"
#include "farm/AnimalFactory.h"
#include "farm/AnimalsMgr.h"

namespace farm_test {

using game::AnimalFactory;
using game::Global;

TEST_F(FarmTest, CatalogueFollowsTheConfigurationOrderAndSkipsIdsAboveTheSixKinds) {
  Global::Inst()->gameConfig.cGrowTime = {{"10004", 40}, {"10008", 8},  {"10001", 10},
                                          {"10007", 7},  {"10006", 60}, {"10002", 20},
                                          {"10003", 30}, {"10005", 50}};
  AnimalFactory factory;
  factory.InitAnimals();

  std::vector<int> ids;
  for (auto& row : factory.AnimalsBases()) ids.push_back(row.animalID);
  EXPECT_EQ(ids, (std::vector<int>{10004, 10001, 10006, 10002, 10003, 10005}));
  EXPECT_EQ(factory.AnimalsBases()[0].animalName, "祥瑞奶牛");
  EXPECT_EQ(factory.AnimalsBases()[1].animalName, "幸运黄牛");
  EXPECT_EQ(factory.GetAnimalTotalTime(10007), 7);
  EXPECT_EQ(factory.GetAnimalTotalTime(10008), 8);
  EXPECT_EQ(factory.GetAnimalTotalTime(10009), -1);
  EXPECT_TRUE(log.Contains("无此ID，数据错误"));
}

TEST_F(FarmTest, WithoutASavedRecordEveryKindStartsWithTheDaysAllowance) {
  auto& left = Global::Inst()->userData.cUserData.AnimalLeft;
  left = {{10001, 2}};
  AnimalFactory factory;
  factory.InitAnimals();
  for (auto& row : factory.AnimalsBases()) EXPECT_EQ(row.animalMax, 5) << row.animalID;
  // The record keeps what it had and gains the kinds it lacked.
  EXPECT_EQ(left[10001], 2);
  EXPECT_EQ(left[10006], 5);
}

TEST_F(FarmTest, WithASavedRecordTheStoredAllowanceCounts) {
  std::ofstream(game::Paths::DataPath()) << "saved";
  auto& left = Global::Inst()->userData.cUserData.AnimalLeft;
  left = {{10001, 2}, {10002, 0}, {10003, 1}, {10004, 4}, {10005, 3}, {10006, 9}};
  AnimalFactory factory;
  factory.InitAnimals();
  std::vector<int> max;
  for (auto& row : factory.AnimalsBases()) max.push_back(row.animalMax);
  EXPECT_EQ(max, (std::vector<int>{2, 0, 1, 4, 3, 9}));
}

struct StageCase {
  int64_t age;  // seconds since birth (negative: born after now)
  bool needGrow;
  float expectedAge;
  game::AnimalGrowType stage;
};

// Names the case in test lists (the default prints the struct's bytes, padding included, so a
// case's name would change between the listing and the run).
void PrintTo(const StageCase& c, std::ostream* out) {
  *out << "age " << c.age << (c.needGrow ? " growing" : " grown");
}

class StageTest : public FarmTest, public ::testing::WithParamInterface<StageCase> {};

TEST_P(StageTest, TheRecordsStageFollowsTheAge) {
  const StageCase& c = GetParam();
  const int64_t now = game::TimeUtil::GetTimeStamp();
  auto data = game::AnimalsMgr::SetAnimalData(10001, now - c.age, 60, c.needGrow);
  EXPECT_EQ(data->animalType, game::AnimalType::n_YellowCattle);
  EXPECT_FLOAT_EQ(data->growTotalTime, 60);
  EXPECT_NEAR(data->growTime, c.expectedAge, 0.5);  // the clock runs on in the frames
  EXPECT_EQ(data->growType, c.stage);
}

INSTANTIATE_TEST_SUITE_P(
    Ages, StageTest,
    ::testing::Values(StageCase{0, true, 0, game::AnimalGrowType::BORN},
                      StageCase{29, true, 29, game::AnimalGrowType::BORN},
                      StageCase{30, true, 30, game::AnimalGrowType::Big},
                      StageCase{200, true, 200, game::AnimalGrowType::Big},
                      StageCase{0, false, 0, game::AnimalGrowType::Big},
                      // The clock was set back behind the birth stamp: a newborn.
                      StageCase{-500, true, 0, game::AnimalGrowType::BORN}),
    [](const ::testing::TestParamInfo<StageCase>& info) {
      return (info.param.age < 0 ? "before_birth_" : "age_") +
             std::to_string(info.param.age < 0 ? -info.param.age : info.param.age) +
             (info.param.needGrow ? "_growing" : "_grown");
    });

}  // namespace farm_test
