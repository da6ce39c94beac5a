/*
 * Loads four game tables through LoadTable, as encrypted by the build, and checks a few known
 * facts in each resulting record. The main fixture points the engine at both the source assets and
 * the generated ones. A derived fixture withholds the generated set, and with the test of a
 * nonexistent path it shows that a missing table and an undecryptable one both end in TableError.
 */
#include <gtest/gtest.h>

#include "data/ConfigTables.h"
#include "data/Paths.h"
#include "data/records/FarmRecords.h"
#include "data/records/GuideMsgList.h"
#include "data/records/LevelModel.h"
#include "data/records/TaskList.h"
#include "support/EngineFixture.h"

using namespace game;

namespace {

// The game's own assets with the tables the build encrypted.
class ConfigTablesTest : public testing_support::EngineTest {
 protected:
  std::string assetsPath() override { return IDLEFARM_SOURCE_ASSETS; }
  std::string generatedAssetsPath() override { return IDLEFARM_GENERATED_ASSETS; }
};

TEST_F(ConfigTablesTest, TheFourTablesLoadIntoTheirRecords) {
  auto levels = LoadTable<LevelModel>(Paths::CONFIG_LEVEL);
  EXPECT_GE(levels.levelDatas.size(), 30u);
  EXPECT_EQ(levels.levelDatas.front().level, 1);
  auto lands = LoadTable<SAnimalData>(Paths::CONFIG_LAND);
  EXPECT_EQ(lands.gLands.size(), 3u);
  EXPECT_EQ(lands.gLands.at(1).unlockLevel, 5);
  EXPECT_EQ(lands.AnimalLeft.size(), 6u);
  auto tasks = LoadTable<TaskList>(Paths::CONFIG_TASK);
  int shares = 0;
  // The tasks' shares must add up to 100, so changing one task's share means rebalancing the
  // others.
  for (auto& t : tasks.taskModels) shares += t.taskProgress;
  EXPECT_EQ(shares, 100);
  auto guide = LoadTable<GuideMsgList>(Paths::CONFIG_GUIDE);
  EXPECT_EQ(guide.msgs.size(), 18u);
}

TEST_F(ConfigTablesTest, AMissingTableIsAnErrorNamingIt) {
  try {
    LoadTable<LevelModel>("Data/Nowhere");
    // FAIL records the failure and returns without throwing, so the catch below cannot swallow it.
    FAIL() << "no error";
  } catch (const TableError& e) {
    EXPECT_NE(std::string(e.what()).find("Data/Nowhere"), std::string::npos);
  }
}

// Without the build's encrypted tables only the plain sources are there: they do not decrypt.
class PlainTablesOnly : public ConfigTablesTest {
 protected:
  std::string generatedAssetsPath() override { return "-"; }
};

TEST_F(PlainTablesOnly, APlainSourceIsRefused) {
  EXPECT_THROW(LoadTable<LevelModel>(Paths::CONFIG_LEVEL), TableError);
}

}  // namespace
