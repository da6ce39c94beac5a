// The game from launch to the farm, played through the headless driver in its own process
// against the server on loopback, each device with a fresh data folder.
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <memory>
#include <string>

#include "e2e/DeviceTest.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr const char* kPrivacy = "UI/TIP_UP_UI/PrivacyAgreementView";
constexpr const char* kPermission = "UI/TOP_UI_UP/APView";
constexpr const char* kMain = "UI/BASE_UI/MainView";
constexpr const char* kUpdate = "UI/TOP_UI_UP/VerUpdateView";

using BootEndToEndTest = e2e::DeviceTest;

TEST_F(BootEndToEndTest, ANewPlayerSignsInAndReachesTheFarmThenReturnsSilently) {
  StartServer();
  json first;
  {
    auto game = Device("phone", "alice");
    FirstStartToTheFarm(*game);
    first = game->Ok("state").at("state");
    EXPECT_FALSE(first.at("userID").get<std::string>().empty());
    EXPECT_EQ(first.at("sUserData").at("Diamond"), 50);  // the server's starting diamonds
    EXPECT_EQ(first.at("rewardRedCount"), 30);
    EXPECT_FALSE(Shows(*game, kMain));
    EXPECT_FALSE(Shows(*game, "UI/TIP_UI/LoadingView"));
  }
  // The next start on the same phone: no agreement, no login button, straight to the farm.
  auto game = Device("phone", "alice");
  game->Ok(std::string("until view ") + e2e::kGameView + " 60");
  json again = game->Ok("state").at("state");
  EXPECT_EQ(again.at("userID"), first.at("userID"));
  EXPECT_EQ(game->Ok("host AuthronizeWX count").at("calls"), 0);
}

TEST_F(BootEndToEndTest, TheSameAccountOnAFreshPhoneGetsItsFarmFromTheServer) {
  StartServer();
  json first;
  {
    auto game = Device("phone-1", "bob");
    FirstStartToTheFarm(*game);
    first = game->Ok("state").at("state");
  }
  // The farm as an earlier phone saved it once its guide was over: an extra calf on land 0.
  const int64_t playerId = std::stoll(first.at("userID").get<std::string>());
  json farm = first.at("cUserData");
  farm["gMainTaskProgress"] = 1;
  farm["gLands"]["0"]["animals"].push_back({{"animalID", 10003}, {"growTime", 42}});
  SaveFarmOnServer(playerId, farm);

  auto game = Device("phone-2", "bob");
  FirstStartToTheFarm(*game);
  json second = game->Ok("state").at("state");
  EXPECT_EQ(second.at("userID"), first.at("userID"));
  EXPECT_EQ(second.at("cUserData").at("gLands"), farm.at("gLands"));
  EXPECT_EQ(second.at("cUserData").at("gMainTaskProgress"), 1);

  // Its guide is over, so quitting saves the farm back to the server.
  game->Ok("quit");
  EXPECT_EQ(game->WaitForExit(), 0);
  std::optional<server::SavedGame> saved;
  server->store().Read([&](server::StoreTx& tx) { saved = tx.GameData(playerId); });
  ASSERT_TRUE(saved);
  json back = json::parse(game::Fram::Utils::DecodeGameData(saved->data));
  EXPECT_EQ(back.at("gLands"), farm.at("gLands"));
}

TEST_F(BootEndToEndTest, ANewDayClearsTheDailyStateOnceAtLogin) {
  // The client's clock is the system's: keep clear of local midnight, where "today" would
  // change between the seeding and the login.
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  if (local.tm_hour == 23 && local.tm_min == 59) GTEST_SKIP() << "too close to midnight";

  StartServer();
  json first;
  {
    auto game = Device("phone-1", "gina");
    FirstStartToTheFarm(*game);
    first = game->Ok("state").at("state");
  }
  const int64_t playerId = std::stoll(first.at("userID").get<std::string>());
  const json table = first.at("cUserData").at("AnimalLeft");
  // The saved farm with half the day's tasks done and two calves of the allowance left.
  auto seed = [&](int64_t loginTime) {
    json farm = first.at("cUserData");
    farm["gMainTaskProgress"] = 1;
    farm["TaskProgress"] = 0.6;
    farm["AnimalLeft"]["10001"] = 2;
    farm["LoginTime"] = std::to_string(loginTime);
    SaveFarmOnServer(playerId, farm, loginTime);
  };

  seed(now - 86'400);  // played yesterday
  {
    auto game = Device("phone-2", "gina");
    FirstStartToTheFarm(*game);
    json c = game->Ok("state").at("state").at("cUserData");
    EXPECT_EQ(c.at("TaskProgress"), 0.0);
    EXPECT_EQ(c.at("AnimalLeft"), table);
    EXPECT_GE(std::stoll(c.at("LoginTime").get<std::string>()), now);
  }
  seed(now);  // played earlier today: nothing is cleared again
  auto game = Device("phone-3", "gina");
  FirstStartToTheFarm(*game);
  json c = game->Ok("state").at("state").at("cUserData");
  EXPECT_EQ(c.at("TaskProgress"), 0.6);
  EXPECT_EQ(c.at("AnimalLeft").at("10001"), 2);
}

TEST_F(BootEndToEndTest, RefusingTheAgreementQuitsAndTheNextStartAsksAgain) {
  StartServer();
  {
    auto game = Device("phone", "carol");
    game->Ok(std::string("until view ") + kPrivacy + " 30");
    game->Ok("wait 1");
    json answer = game->Ok("tap Canvas/TIP_UP_UI/PrivacyAgreementView/bg/CloseBtn");
    if (!answer.value("quit", false)) answer = game->Ok("frames 5");
    EXPECT_TRUE(answer.value("quit", false));
    EXPECT_EQ(game->WaitForExit(), 0);
  }
  auto game = Device("phone", "carol");
  game->Ok(std::string("until view ") + kPrivacy + " 30");
}

TEST_F(BootEndToEndTest, OneBackPressShowsATipAndTwoWithinTwoSecondsQuit) {
  StartServer();
  auto game = Device("phone", "dave");
  FirstStartToTheFarm(*game);
  game->Ok("tips");
  game->Ok("key back");
  game->Ok("wait 0.5");
  EXPECT_FALSE(game->Ok("tips").at("tips").empty());
  json answer = game->Ok("key back");
  if (!answer.value("quit", false)) answer = game->Ok("frames 5");
  EXPECT_TRUE(answer.value("quit", false));
  EXPECT_EQ(game->WaitForExit(), 0);
}

TEST_F(BootEndToEndTest, AnUpdateTheServerRequiresIsDownloadedAndInstalled) {
  StartServer(R"({"update": {"minVersion": "9.0.0"}})");
  auto game = Device("phone", "erin");
  game->Ok(std::string("until view ") + kUpdate + " 30");
  // The agreement still comes first, above the update; the permission notice waits for the
  // new version.
  game->Ok(std::string("until view ") + kPrivacy + " 30");
  game->Ok("wait 1");
  game->Ok("tap Canvas/TIP_UP_UI/PrivacyAgreementView/bg/HideBtn");
  game->Ok("wait 1");
  EXPECT_FALSE(Shows(*game, kPermission));
  game->Ok("tap Canvas/TOP_UI_UP/VerUpdateView/bg/updateBtn");
  for (int i = 0; i < 60 && game->Ok("host InstallApk count").at("calls") == 0; ++i)
    game->Ok("wait 0.5");
  EXPECT_EQ(game->Ok("host InstallApk count").at("calls"), 1);
  EXPECT_FALSE(Shows(*game, kMain));  // the boot stops at the update
  EXPECT_TRUE(fs::exists(root / "phone" / "tqwra1.0.0.apk"));
}

TEST_F(BootEndToEndTest, WithTheServerDownTheNoticeShowsAndTheGameGoesOnWhenItIsBack) {
  int port = e2e::LoopbackServer::FreePort();
  const std::string url = "http://127.0.0.1:" + std::to_string(port) + "/";
  auto game = std::make_unique<e2e::DriverProcess>(
      (root / "phone").string(), url,
      std::vector<std::string>{"--set", "host.wechatIdentity=frank"});
  // The start screen keeps its no-network picture while the configuration is asked again.
  game->Ok("wait 20");
  EXPECT_TRUE(game->Send("tree Canvas/StartNoNetImg").value("ok", false));
  EXPECT_FALSE(Shows(*game, kMain));
  StartServer("{}", port);
  game->Ok(std::string("until view ") + kPrivacy + " 60");
  EXPECT_FALSE(game->Send("tree Canvas/StartNoNetImg").value("ok", true));
}

}  // namespace

namespace {

TEST_F(BootEndToEndTest, AReturningPlayerWhoseLoginNoLongerHoldsIsOfferedTheLoginAgain) {
  StartServer();
  {
    auto game = PlayerPastTheGuide("fay");  // on "phone-2", which keeps the farm locally
    game->Ok("quit");
    game->WaitForExit();
  }
  // The server forgets every player (a new database): the stored login is refused.
  StartServer();
  auto game = Device("phone-2", "fay");
  game->Ok("until view UI/BASE_UI/MainView 60");
  game->Ok("until shown Canvas/BASE_UI/MainView/WeinXInLogin 30");
  EXPECT_NE(game->Ok("tips").dump().find("登录已失效"), std::string::npos);
  game->Ok("tap Canvas/BASE_UI/MainView/WeinXInLogin");
  game->Ok("until view UI/BASE_UI/GameView 60");
}

}  // namespace
