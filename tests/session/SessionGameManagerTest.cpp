// The running game: loading the tables and the saved record, the level bar, the periodic
// server save and online refresh, growth catch-up after a pause, and the back key.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "SessionFixture.h"
#include "core/Timer.h"
#include "data/Paths.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "session/GameManager.h"
#include "ui/TipMsg.h"

using namespace game;
using Fram::Utils;
using platform::HttpMethod;

namespace session_test {
namespace {

class GameManagerTest : public SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    net.OnPrefix(HttpMethod::Post, kBase).Reply(200, R"({"code":"0","msg":"","data":{}})");
    gm = GameManager::Inst();
    Frames(1);  // its Start: the back-key watch and the redraw listener
  }
  // Game time in frames of `dt`.
  void Play(float seconds, float dt = 0.1f) { Frames(static_cast<int>(seconds / dt + 0.5f), dt); }
  void PressBack() {
    platform::Input::QueueKeyDown(platform::KeyCode::Escape);
    Frames(1);
  }
  GameManager* gm = nullptr;
};

TEST_F(GameManagerTest, ExperienceGivesTheLevelAndTheShareOfItDone) {
  gm->levelModel.levelDatas = {{1, 100, 100}, {2, 120, 220}, {3, 150, 370}};
  struct Case {
    int32_t exp;
    int32_t level;
    float fill;
  } cases[] = {
      {0, 1, 0.0f},             // first row
      {99, 1, 0.99f},           //
      {100, 2, 0.0f},           // exactly the threshold moves on
      {160, 2, 60 / 120.0f},    //
      {370, 3, 150 / 150.0f},   // the last row is the highest level
      {1000, 3, 780 / 150.0f},  // and the bar runs past full there
  };
  for (const auto& c : cases) {
    Global::Inst()->userData.level = 1;
    Global::Inst()->userData.sUserData.Exp = c.exp;
    EXPECT_FLOAT_EQ(gm->GetExp(), c.fill) << c.exp;
    EXPECT_EQ(Global::Inst()->userData.level, c.level) << c.exp;
  }
  gm->levelModel.levelDatas.clear();
  EXPECT_FLOAT_EQ(gm->GetExp(), 0);  // no table yet: an empty bar, no crash
}

TEST_F(GameManagerTest, LevelFiveAndTenShowTheirNewFarm) {
  std::vector<int> shown;
  SessionHooks::Get().showUnlockedFarm = [&](int lockIndex, platform::Vector3 offset) {
    shown.push_back(lockIndex);
    EXPECT_FLOAT_EQ(offset.y, 133.2f);
  };
  auto& user = Global::Inst()->userData;
  user.level = 5;
  gm->ShowLevelGuideTip();
  EXPECT_EQ(user.cUserData.Level_5, 1);
  EXPECT_EQ(TipTexts(), (std::vector<std::string>{"恭喜玩家达到5级，解锁了新的牛场"}));
  user.level = 7;
  gm->ShowLevelGuideTip();
  user.level = 10;
  gm->ShowLevelGuideTip();
  EXPECT_EQ(user.cUserData.Level_10, 1);
  EXPECT_EQ(shown, (std::vector<int>{1, 2}));
}

TEST_F(GameManagerTest, TheGameSavesEveryFiveMinutesAndRefreshesEveryTwo) {
  PlayerPastTheGuide();
  Global::Inst()->SetRequestWeb(true);
  gm->GameStart();
  gm->GameStart();  // a second start does not double the schedules
  EXPECT_TRUE(gm->isStartGame);
  Play(119);
  EXPECT_TRUE(Sent("Data/RefreshOnlineTime").empty());
  Play(2);
  EXPECT_EQ(Sent("Data/RefreshOnlineTime").size(), 1u);
  EXPECT_TRUE(Sent("Data/Save").empty());
  Play(180);  // 301 s
  EXPECT_EQ(Sent("Data/Save").size(), 1u);
  EXPECT_EQ(Sent("Data/RefreshOnlineTime").size(), 2u);
  Play(300);  // 601 s
  EXPECT_EQ(Sent("Data/Save").size(), 2u);
  EXPECT_EQ(Sent("Data/RefreshOnlineTime").size(), 5u);
}

TEST_F(GameManagerTest, NoScheduleRunsBeforeTheGameStarts) {
  PlayerPastTheGuide();
  Global::Inst()->SetRequestWeb(true);
  Play(400);
  EXPECT_TRUE(net.requests().empty());
}

// A farm animal as the farm will make it: a growth timer its land's hook catches up.
struct FakeFarm {
  platform::Ref<Timer> timer;
  int grown = 0;
  std::vector<float> caughtUp;
  void Plant(float growSeconds, float grownSoFar) {
    auto* obj = platform::GameObject::Create("cow");
    timer = platform::Ref<Timer>(obj->AddComponent<Timer>());
    timer->autoDestory = false;
    timer->start(growSeconds, [this](Timer&) { ++grown; });
    timer->currentTime = grownSoFar;
    SessionHooks::Get().growthCatchUp.push_back([this](float s) {
      caughtUp.push_back(s);
      if (timer) timer->currentTime += s;
    });
  }
};

TEST_F(GameManagerTest, TimeInTheBackgroundGrowsTheAnimals) {
  Global::Inst()->IsInitAnimals = true;
  FakeFarm farm;
  farm.Plant(1000, 500);
  engine->SetPaused(true);
  wall.Advance(600);  // ten minutes away; no frames run meanwhile
  engine->SetPaused(false);
  EXPECT_EQ(farm.caughtUp, (std::vector<float>{600}));
  EXPECT_FLOAT_EQ(gm->leftGameTime, 600);
  EXPECT_EQ(farm.grown, 0);
  Frames(1);  // the next timer step sees it grown
  EXPECT_EQ(farm.grown, 1);
}

TEST_F(GameManagerTest, APauseSavesAndNoGrowthIsAddedBeforeTheFarmIsSetUp) {
  PlayerPastTheGuide();
  Global::Inst()->SetRequestWeb(true);
  FakeFarm farm;
  farm.Plant(1000, 0);
  engine->SetPaused(true);
  EXPECT_TRUE(Utils::HaveData());
  EXPECT_EQ(Sent("Data/Save").size(), 1u);
  wall.Advance(600);
  engine->SetPaused(false);
  EXPECT_TRUE(farm.caughtUp.empty());
}

TEST_F(GameManagerTest, TheBackKeyWarnsOnceAndQuitsOnASecondPressWithinTwoSeconds) {
  PlayerPastTheGuide();
  PressBack();  // within the first two seconds of the game clock: still only the warning
  EXPECT_EQ(TipTexts(), (std::vector<std::string>{TipMsg::QuitMsg}));
  EXPECT_FALSE(engine->quitRequested());
  Play(1);
  PressBack();
  EXPECT_TRUE(engine->quitRequested());
  EXPECT_TRUE(Utils::HaveData());  // saved on the way out
}

TEST_F(GameManagerTest, ABackPressAfterTheWindowWarnsAgain) {
  PressBack();
  Play(2.5f);
  ASSERT_TRUE(TipTexts().empty());  // the first warning has faded
  PressBack();
  EXPECT_FALSE(engine->quitRequested());
  EXPECT_EQ(TipTexts(), (std::vector<std::string>{TipMsg::QuitMsg}));
  Play(1.9f);
  PressBack();
  EXPECT_TRUE(engine->quitRequested());
}

TEST_F(GameManagerTest, RedrawCallbacksHearTheEventUntilRemovedOrDisabled) {
  int calls = 0;
  struct Redraw {
    int* calls;
    void On(const MsgArgs&) { ++*calls; }
  } redraw{&calls};
  auto fun = RefreshData::Bind<&Redraw::On>(&redraw);
  gm->RegisterRefreshUserDataFun(fun);
  Utils::ChangeUserDiamond(1, true);
  EXPECT_EQ(calls, 1);
  gm->RemoveRefreshUserDataFun(fun);
  Utils::ChangeUserDiamond(1, true);
  EXPECT_EQ(calls, 1);
  gm->RegisterRefreshUserDataFun(fun);
  gm->SetEnabled(false);
  gm->SetEnabled(true);
  Utils::ChangeUserDiamond(1, true);
  EXPECT_EQ(calls, 1);
}

// The loading step with the game's own tables, encrypted as the build makes them.
class LoadConfigTest : public GameManagerTest {
 protected:
  std::string generatedAssetsPath() override {
    generated = testing_support::MakeTempDir("tables");
    std::filesystem::create_directories(generated + "/Resources/Data");
    for (const char* name : {"Level", "Land"}) {
      std::ifstream in(std::string(IDLEFARM_SOURCE_ASSETS) + "/Resources/Data/" + name + ".json");
      std::string json((std::istreambuf_iterator<char>(in)), {});
      std::ofstream(generated + "/Resources/Data/" + name + ".txt")
          << EncryptionTools::Inst()->DESEncrypt(json, Global::Inst()->KEY, true) << "\n";
    }
    return generated;
  }
  void TearDown() override {
    GameManagerTest::TearDown();
    std::filesystem::remove_all(generated);
  }
  int DataKey() { return DataManager::Inst()->GetIntValue(KEYS::DATA_KEY); }
  std::string generated;
};

TEST_F(LoadConfigTest, ANewPlayerGetsTheStartingFarmAndTheServersRecordIsAskedFor) {
  Global::Inst()->SetRequestWeb(true);
  DataManager::Inst()->SaveIntValue(KEYS::DATA_KEY, 0);
  net.On(HttpMethod::Post, kBase + "data/GetGameData").Reply(200, R"({"code":"0","data":""})");
  auto handle = gm->LoadConfig();
  EXPECT_FALSE(gm->levelModel.levelDatas.empty());
  EXPECT_FALSE(Global::Inst()->userData.cUserData.gLands.empty());
  EXPECT_EQ(Global::Inst()->userData.cUserData.AnimalLeft, gm->animalData.AnimalLeft);
  EXPECT_EQ(Sent("data/GetGameData").size(), 1u);
  EXPECT_EQ(DataKey(), 0);  // until the reply
  Frames(3);
  EXPECT_TRUE(handle.IsDone());
  EXPECT_EQ(DataKey(), 1);
}

TEST_F(LoadConfigTest, AReturningPlayersLocalRecordWinsWithoutAsking) {
  PlayerPastTheGuide();
  Global::Inst()->userData.cUserData.gSignInDay = 4;
  Utils::SaveLocalGameData();
  Global::ResetForTests();
  Global::Inst()->SetRequestWeb(true);
  DataManager::Inst()->SaveIntValue(KEYS::DATA_KEY, 0);
  gm->LoadConfig();
  EXPECT_EQ(Global::Inst()->userData.cUserData.gSignInDay, 4);
  EXPECT_TRUE(Sent("data/GetGameData").empty());
  EXPECT_EQ(DataKey(), 1);
}

TEST_F(LoadConfigTest, ADamagedLocalRecordFallsBackToTheServer) {
  std::ofstream(Paths::DataPath()) << "not a save\n";
  Global::Inst()->SetRequestWeb(true);
  gm->LoadConfig();
  EXPECT_EQ(Sent("data/GetGameData").size(), 1u);
}

}  // namespace
}  // namespace session_test
