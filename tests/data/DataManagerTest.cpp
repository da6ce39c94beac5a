/*
 * Exercises saving and loading of the player's state through real files. Messages on the bus make
 * DataManager write the records held in Global, and the tests read the files back with ReadData to
 * compare. Writing goes through a hook before the final rename, which lets a test break a save
 * half-way. Damaged content raises SaveFileError and is moved aside. Since Global, the bus and
 * DataManager are process-wide, each test begins by resetting that state.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/MessageManager.h"
#include "core/ProcessState.h"
#include "data/DataManager.h"
#include "data/EncryptionTools.h"
#include "data/Paths.h"
#include "data/SharedData.h"
#include "state/Global.h"
#include "support/EngineFixture.h"

using namespace game;

namespace {

class DataManagerTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The reset comes before the Inst() calls below, so the pointers and the task list belong to
    // the state the test will use.
    ProcessState::ResetAll();
    dm = DataManager::Inst();
    auto* g = Global::Inst();
    g->taskList = std::make_shared<TaskList>();
    g->taskList->taskModels.push_back({20000, "看视频", "观看视频5次", 5, 50, 3, 20, "D"});
    g->taskList->taskModels.push_back({10001, "收取黄牛", "收取幸运黄牛5头", 5, 50, 2, 15, "E"});
    // Only 20000 gets a progress entry. Task 10001 is in the task list but not here, which is what
    // makes it the unknown id in the first test.
    g->userData.cUserData.gDailyTaskProgressArr = {{20000, 0}};
  }
  static bool Exists(const std::string& p) { return std::filesystem::exists(p); }
  DataManager* dm = nullptr;
};

TEST_F(DataManagerTest, TaskChangesSaveTheTaskFileButThePlayerRecordOnlyAfterTheGuide) {
  auto* bus = MessageManager::Inst();
  // Progress is rounded to two decimals before it is kept: 0.456 becomes 0.46.
  bus->DispatchMsg(EventMsgID::EVENT_GAME_REFRETASK, {0.456f});
  EXPECT_FLOAT_EQ(Global::Inst()->userData.cUserData.TaskProgress, 0.46f);
  EXPECT_TRUE(Exists(Paths::taskDataPath()));
  EXPECT_FALSE(Exists(Paths::DataPath()));

  // A known task id stores its count; an unknown one changes nothing, yet the file is saved.
  bus->DispatchMsg(EventMsgID::EVENT_GAME_REFRETASKDATA, {std::string("20000")});
  EXPECT_EQ(Global::Inst()->userData.cUserData.gDailyTaskProgressArr.at(20000), 3);
  bus->DispatchMsg(EventMsgID::EVENT_GAME_REFRETASKDATA, {10001});
  EXPECT_EQ(Global::Inst()->userData.cUserData.gDailyTaskProgressArr.count(10001), 0u);

  // A non-zero main task progress stands for a finished guide; from here the same message also
  // writes the player record, which it skipped above.
  Global::Inst()->userData.cUserData.gMainTaskProgress = 1;
  bus->DispatchMsg(EventMsgID::EVENT_GAME_REFRETASK, {0.5f});
  ASSERT_TRUE(Exists(Paths::DataPath()));
  auto back = dm->Data().ReadData<CUserData>(Paths::DataPath());
  ASSERT_TRUE(back.has_value());
  EXPECT_FLOAT_EQ(back->TaskProgress, 0.5f);
  auto tasks = dm->Data().ReadData<TaskList>(Paths::taskDataPath());
  ASSERT_TRUE(tasks.has_value());
  EXPECT_EQ(tasks->taskModels[1].taskName, "收取黄牛");
}

TEST_F(DataManagerTest, SavesRoundTripAndTheFileIsOneEncryptedLine) {
  auto& c = Global::Inst()->userData.cUserData;
  c.gLands[0] = Land(0, 1, 10);
  InitAnimalData cow;
  cow.animalID = 10001;
  cow.growTime = 1700000000;
  c.gLands[0].animals.push_back(cow);
  MessageManager::Inst()->DispatchMsg(EventMsgID::EVENT_GAME_REFREUSER, {});
  std::ifstream in(Paths::DataPath());
  std::string text((std::istreambuf_iterator<char>(in)), {});
  ASSERT_FALSE(text.empty());
  EXPECT_EQ(text.back(), '\n');
  // The first character that is not an uppercase hex digit must be the last one, the newline, so
  // the file holds exactly one line of hex.
  EXPECT_EQ(text.find_first_not_of("0123456789ABCDEF"), text.size() - 1);
  auto back = dm->Data().ReadData<CUserData>(Paths::DataPath());
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->gLands.at(0).animals.front().growTime, 1700000000);
  EXPECT_TRUE(log.Contains("成功存储 path: " + Paths::DataPath()));
}

TEST_F(DataManagerTest, AnInterruptedSaveLeavesThePreviousFileReadable) {
  auto& c = Global::Inst()->userData.cUserData;
  c.TaskProgress = 0.2f;
  dm->SaveUserData({});
  c.TaskProgress = 0.8f;
  // Returning false stops the save after the new content is prepared but before it replaces the
  // old file, so 0.2 must survive and 0.8 must be lost.
  dm->Data().beforeRename = [] { return false; };  // the process dies before the rename
  dm->SaveUserData({});
  dm->Data().beforeRename = nullptr;
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "存储失败----"));
  auto back = dm->Data().ReadData<CUserData>(Paths::DataPath());
  ASSERT_TRUE(back.has_value());
  EXPECT_FLOAT_EQ(back->TaskProgress, 0.2f);
}

TEST_F(DataManagerTest, ADamagedFileIsReportedAndKeptAside) {
  struct Case {
    const char* what;
    std::string content;
  };
  std::string notJson = EncryptionTools::Inst()->DESEncrypt("not json", Global::Inst()->KEY, true);
  // Each case fails at a different stage: "0A1B2C" is valid hex but only 3 bytes, less than one
  // 8-byte cipher block; "hello world" is not hex; the last decrypts properly but its text is not
  // JSON.
  for (const Case& c :
       {Case{"torn", "0A1B2C"}, Case{"foreign", "hello world"}, Case{"not a record", notJson}}) {
    std::ofstream(Paths::DataPath()) << c.content << "\n";
    try {
      dm->Data().ReadData<CUserData>(Paths::DataPath());
      // ADD_FAILURE does not return, unlike FAIL, so the remaining cases still run.
      ADD_FAILURE() << c.what << ": no error";
    } catch (const SaveFileError& e) {
      // The bad file must leave its original path, so that the next save cannot overwrite the
      // evidence, and must exist under the name the error carries.
      EXPECT_FALSE(Exists(Paths::DataPath())) << c.what;
      EXPECT_TRUE(Exists(e.keptAs())) << c.what;
      std::filesystem::remove(e.keptAs());
    }
  }
  std::ofstream(Paths::DataPath()) << "";
  EXPECT_FALSE(dm->Data().ReadData<CUserData>(Paths::DataPath()).has_value());
  EXPECT_TRUE(log.Contains("Read Json Null!"));
}

TEST_F(DataManagerTest, KeyValuesAndWrappers) {
  EXPECT_EQ(dm->GetIntValue("GETPriv", 2), 2);
  dm->SaveIntValue("GETPriv", 1);
  dm->SaveStringValue("userID", "77");
  EXPECT_EQ(dm->GetIntValue("GETPriv", 2), 1);
  EXPECT_EQ(dm->GetStringValue("userID"), "77");
  EXPECT_EQ(
      (SerializeToJson::ListFromJson<int>(SerializeToJson::ListToJson(std::vector<int>{1, 2}))),
      (std::vector<int>{1, 2}));
  // Keys and values are paired by position up to the shorter list: "c" has no value and is
  // dropped, leaving 2 entries.
  auto m =
      SerializeToJson::DicFromJson<std::string, int>(R"({"keys":["a","b","c"],"values":[1,2]})");
  EXPECT_EQ(m.size(), 2u);
  dm->DelData();
  EXPECT_EQ(dm->GetStringValue("userID"), "");
}

}  // namespace
