// Cash-out and the daily tasks, played through the headless driver in its own process against
// the server on loopback.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/DeviceTest.h"
#include "server/Admin.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr const char* kCollect = "UI/MIDDLE_UI/CollectMoneyView";
constexpr const char* kTiers = "Canvas/MIDDLE_UI/CollectMoneyView/parent/table/Viewport/Content/";
constexpr const char* kTaskRows =
    "Canvas/MIDDLE_UI/DailyTaskView/parent/taskTable/Viewport/Content/";
constexpr int kVideoTask = 20000;
constexpr int kYellowCattle = 10001;

class CashOutEndToEndTest : public e2e::DeviceTest {
 protected:
  void SetUp() override {
    DeviceTest::SetUp();
    StartServer();
  }
  std::unique_ptr<e2e::DriverProcess> Device(const std::string& identity,
                                             const std::string& folder = "phone") {
    return DeviceTest::Device(folder, identity);
  }
  std::unique_ptr<e2e::DriverProcess> PlayerPastTheGuide() {
    return DeviceTest::PlayerPastTheGuide("dave");
  }
  // Whether the client carries the feature commands (the launch wires them in).
  static bool HasFeatureCommands(e2e::DriverProcess& game) {
    return game.Send("help").dump().find("open VIEW_PATH") != std::string::npos;
  }
  void SetBalance(int64_t playerId, int64_t red) {
    server->store().Write([&](server::StoreTx& tx) {
      auto player = tx.FindPlayer(playerId);
      ASSERT_TRUE(player);
      player->red = red;
      tx.UpdatePlayer(*player);
    });
  }
  int Admin(const std::vector<std::string>& args, std::string* output = nullptr) {
    std::ostringstream out;
    int code = server::RunAdminCommand(args, server->store(), server->clock(), out);
    if (output) *output = out.str();
    return code;
  }
  static std::string Picture(e2e::DriverProcess& game, int tier) {
    return game.Ok("sprite " + std::string(kTiers) + "Tier" + std::to_string(tier) + "/rewardBtn")
        .at("sprite");
  }
  static int Red(e2e::DriverProcess& game) {
    return game.Ok("state").at("state").at("sUserData").at("Red");
  }

  static json Task(e2e::DriverProcess& game, int id) {
    const json tasks = game.Ok("tasks").at("tasks");  // kept: the loop must not outlive it
    for (const json& t : tasks)
      if (t.at("taskID") == id) return t;
    throw std::runtime_error("no task " + std::to_string(id));
  }
  // Collects a ripe yellow cow of `land` with the popup's `button`, then closes the reward.
  static void Collect(e2e::DriverProcess& game, int land, const std::string& button) {
    PutAwayTheAutoOffer(game);
    auto ripeCow = [&game, land] {
      json cow;
      const json lands = game.Ok("farm").at("lands");
      for (const json& l : lands)
        if (l.at("id") == land)
          for (const json& a : l.at("animals"))
            if (cow.is_null() && a.at("kind") == kYellowCattle && a.at("stage") == "TakeAway")
              cow = a;
      if (cow.is_null()) throw std::runtime_error("no ripe yellow cattle on the land");
      return cow;
    };
    TapUntilView(game, ripeCow, "UI/MIDDLE_UI/GetRewardView");
    game.Ok("wait 1");
    game.Ok("tap Canvas/MIDDLE_UI/GetRewardView/bg/" + button);
    game.Ok("until view UI/TOP_UI/RewardView 10");
    game.Ok("wait 2");
    game.Ok("tap Canvas/TOP_UI/RewardView/bg/close");
    game.Ok("wait 2");
  }
  // The server writes a request's log line just after its reply.
  int Requests(const std::string& endpoint) {
    std::istringstream log(server->LogText());
    int n = 0;
    for (std::string line; std::getline(log, line);)
      if (line.find(" /" + endpoint + " ") != std::string::npos) ++n;
    return n;
  }
};

TEST_F(CashOutEndToEndTest, TiersAreWithdrawnOneAfterAnotherAndALargeOneWaitsForReview) {
  // Enough for tiers 1-3 (30, 50 and 100 fen) and the 500-fen tier held for review.
  auto game = DeviceTest::PlayerPastTheGuide(
      "carol", [](server::StoreTx&, server::Player& p) { p.red = 3000 + 5000 + 10000 + 50000; });
  ASSERT_EQ(Red(*game), 68000);
  game->Ok(std::string("open ") + kCollect);
  game->Ok(std::string("until exists ") + kTiers + "Tier1/rewardBtn 10");
  game->Ok("wait 1");
  EXPECT_EQ(Picture(*game, 1), "TiXian");
  EXPECT_EQ(Picture(*game, 2), "WeiDaBiao");

  int red = 68000;
  for (int tier : {1, 2, 3}) {
    game->Ok("tap " + std::string(kTiers) + "Tier" + std::to_string(tier) + "/rewardBtn");
    game->Ok("wait 2");
    red -= tier == 1 ? 3000 : tier == 2 ? 5000 : 10000;
    EXPECT_EQ(Red(*game), red) << tier;
    EXPECT_EQ(Picture(*game, tier), "Yi_TiXian") << tier;
    EXPECT_EQ(Picture(*game, tier + 1), "TiXian") << tier;
  }
  // 500 fen is above the review limit: held, and shown as under review.
  game->Ok("tap " + std::string(kTiers) + "Tier4/rewardBtn");
  game->Ok("wait 2");
  game->Ok(std::string("until exists ") + kTiers + "Tier4/rewardBtn 5");
  EXPECT_EQ(Picture(*game, 4), "ShenHeZhong");
  game->Ok(std::string("close ") + kCollect);
  game->Ok("wait 1");  // the view's hide animation ends before it can open again
  game->Ok(std::string("open ") + kCollect);
  game->Ok("wait 2");
  EXPECT_EQ(Picture(*game, 4), "ShenHeZhong");
  EXPECT_EQ(Red(*game), 0);  // the server keeps the held coupons aside

  // The operator pays it: the next opening shows it withdrawn, the next tier below target.
  std::string held;
  ASSERT_EQ(Admin({"withdrawals"}, &held), 0);
  std::string id;
  server->store().Read([&](server::StoreTx& tx) {
    for (const auto& w : tx.PlayerWithdrawals(playerId))
      if (w.state == server::WithdrawalState::kHeld) id = std::to_string(w.id);
  });
  ASSERT_FALSE(id.empty()) << held;
  ASSERT_EQ(Admin({"approve", id}), 0);
  game->Ok(std::string("close ") + kCollect);
  game->Ok("wait 1");  // the view's hide animation ends before it can open again
  game->Ok(std::string("open ") + kCollect);
  game->Ok("wait 2");
  EXPECT_EQ(Picture(*game, 4), "Yi_TiXian");
  EXPECT_EQ(Picture(*game, 5), "WeiDaBiao");

  // The withdrawal view's record button opens the player's own record: every paid withdrawal,
  // newest first, the approved one included.
  game->Ok("tap Canvas/MIDDLE_UI/CollectMoneyView/parent/Recording");
  game->Ok("until view UI/TOP_UI/PersonalRecordingView 5");
  const std::string records = "Canvas/TOP_UI/PersonalRecordingView/parent/Middle/Viewport/Content/";
  game->Ok("until exists " + records + "Record3/amount 10");
  const std::regex localTime(R"(\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2})");
  const std::vector<std::string> amounts = {"500", "100", "50", "30"};
  for (size_t i = 0; i < amounts.size(); ++i) {
    const std::string row = records + "Record" + std::to_string(i);
    EXPECT_EQ(game->Ok("text " + row + "/amount").at("text"), amounts[i]) << i;
    const std::string time = game->Ok("text " + row + "/optime").at("text");
    EXPECT_TRUE(std::regex_match(time, localTime)) << i << " " << time;
  }
  EXPECT_FALSE(game->Send("text " + records + "Record4/amount").value("ok", false));
}

TEST_F(CashOutEndToEndTest, CollectionsAndVideosAdvanceTheDailyTasks) {
  auto game = PlayerPastTheGuide();
  const json lands = game->Ok("farm").at("lands");
  const int land = lands.at(0).at("id");
  EXPECT_EQ(Task(*game, kVideoTask).at("nowAmount"), 0);
  EXPECT_EQ(Task(*game, kYellowCattle).at("nowAmount"), 0);

  // Five yellow cows: the one the farm starts with and four calves bred and grown.
  game->Ok("tap " + lands.at(0).at("factory").get<std::string>());
  game->Ok("until view UI/MIDDLE_UI/GenerateCattleView 5");
  game->Ok("wait 1");
  for (int i = 0; i < 4; ++i) {
    game->Ok(std::string("tap ") + e2e::kBreedingFirstRow);
    game->Ok("wait 2");
    // Every third breed brings a free gift in the reward popup.
    const json views = game->Ok("views").at("views").at("TOP_UI");
    if (std::find(views.begin(), views.end(), "UI/TOP_UI/RewardView") != views.end()) {
      game->Ok("tap Canvas/TOP_UI/RewardView/bg/close");
      game->Ok("wait 2");
    }
  }
  game->Ok(std::string("tap ") + e2e::kBreedingClose);
  game->Ok("wait 65");

  // The first is collected after a video: both its tasks count it.
  Collect(*game, land, "adRewardBtn");
  EXPECT_EQ(Task(*game, kVideoTask).at("nowAmount"), 1);
  EXPECT_EQ(Task(*game, kYellowCattle).at("nowAmount"), 1);
  for (int n = 2; n <= 5; ++n) {
    Collect(*game, land, "normalRewardBtn");
    EXPECT_EQ(Task(*game, kYellowCattle).at("nowAmount"), n);
  }
  EXPECT_EQ(Task(*game, kVideoTask).at("nowAmount"), 1);

  // The finished task is claimed once: the server grants its experience, the popup credits it.
  const int exp = game->Ok("state").at("state").at("sUserData").at("Exp");
  game->Ok("open UI/MIDDLE_UI/DailyTaskView");
  game->Ok("wait 1");
  const std::string claim =
      std::string(kTaskRows) + "Item" + std::to_string(kYellowCattle) + "/rewardBtn";
  game->Ok("tap " + claim);
  game->Ok("until view UI/TOP_UI/RewardView 10");
  game->Ok("wait 2");
  game->Send("tap " + claim);  // the claimed row: its button is off
  game->Ok("wait 2");
  for (int i = 0; i < 120 && Requests("/Game/NormalGetRes") < 1; ++i) game->Ok("frames 1");
  EXPECT_EQ(Requests("/Game/NormalGetRes"), 1);
  EXPECT_EQ(game->Ok("state").at("state").at("sUserData").at("Exp"), exp + 50);
  EXPECT_TRUE(Task(*game, kYellowCattle).at("claimed").get<bool>());
  EXPECT_NEAR(game->Ok("tasks").at("TaskProgress").get<double>(), 0.15, 1e-4);
  game->Ok("quit");
  ASSERT_EQ(game->WaitForExit(), 0);

  // The next day, a start clears the counts, the claims and the progress.
  server->clock().Advance(86400);
  game = Device("dave", "phone-2");
  game->Ok("clock advance 86400");
  game->Ok("until view UI/BASE_UI/GameView 60");
  game->Ok("wait 1");
  EXPECT_EQ(Task(*game, kVideoTask).at("nowAmount"), 0);
  EXPECT_EQ(Task(*game, kYellowCattle).at("nowAmount"), 0);
  EXPECT_FALSE(Task(*game, kYellowCattle).at("claimed").get<bool>());
  EXPECT_EQ(game->Ok("tasks").at("TaskProgress"), 0);
}

}  // namespace
