// Cash-out and the daily tasks, played through the headless driver in its own process against
// the server on loopback.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "e2e/DriverProcess.h"
#include "e2e/LoopbackServer.h"
#include "platform/crypto/Random.h"
#include "server/Admin.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr const char* kCollect = "UI/MIDDLE_UI/CollectMoneyView";
constexpr const char* kTiers = "Canvas/MIDDLE_UI/CollectMoneyView/parent/table/Viewport/Content/";
constexpr const char* kCollectTable = "Canvas/MIDDLE_UI/CollectMoneyView/parent/table";

class CashOutEndToEndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() /
           ("idlefarm-cashout-" + platform::crypto::RandomString(10, "abcdefghijklmnop"));
    fs::create_directories(root);
    server = std::make_unique<e2e::LoopbackServer>(1'798'000'000);
  }
  void TearDown() override {
    std::error_code error;
    fs::remove_all(root, error);
  }
  std::unique_ptr<e2e::DriverProcess> Device(const std::string& identity) {
    return std::make_unique<e2e::DriverProcess>(
        (root / "phone").string(), server->baseUrl(),
        std::vector<std::string>{"--set", "host.wechatIdentity=" + identity});
  }
  static void FirstStartToTheFarm(e2e::DriverProcess& game) {
    game.Ok("until view UI/TIP_UP_UI/PrivacyAgreementView 30");
    game.Ok("wait 1");
    game.Ok("tap Canvas/TIP_UP_UI/PrivacyAgreementView/bg/HideBtn");
    game.Ok("until view UI/TOP_UI_UP/APView 5");
    game.Ok("wait 1");
    game.Ok("tap Canvas/TOP_UI_UP/APView/bg/rightBtn");
    game.Ok("wait 1");
    game.Ok("tap Canvas/BASE_UI/MainView/WeinXInLogin");
    game.Ok("until view UI/BASE_UI/GameView 60");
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
  // Reopened, the list starts at the tier the player can take next: earlier rows are reached
  // by dragging the list down, as a player would.
  static void Reveal(e2e::DriverProcess& game, int tier) {
    const std::string row = std::string(kTiers) + "Tier" + std::to_string(tier) + "/rewardBtn";
    for (int i = 0; i < 4 && !game.Send("rect " + row).value("ok", false); ++i) {
      json r = game.Ok(std::string("rect ") + kCollectTable).at("rect");
      const float x = r.at("x").get<float>() + r.at("width").get<float>() / 2;
      const float y = r.at("y").get<float>() + r.at("height").get<float>() / 2;
      game.Ok("drag " + std::to_string(x) + " " + std::to_string(y + 150) + " " +
              std::to_string(x) + " " + std::to_string(y - 150) + " 0.3");
      game.Ok("wait 1");
    }
  }
  static int Red(e2e::DriverProcess& game) {
    return game.Ok("state").at("state").at("sUserData").at("Red");
  }

  fs::path root;
  std::unique_ptr<e2e::LoopbackServer> server;
};

TEST_F(CashOutEndToEndTest, TiersAreWithdrawnOneAfterAnotherAndALargeOneWaitsForReview) {
  int64_t playerId = 0;
  {
    auto game = Device("carol");
    FirstStartToTheFarm(*game);
    if (!HasFeatureCommands(*game))
      GTEST_SKIP() << "the client does not carry the feature commands yet";
    playerId = std::stoll(game->Ok("state").at("state").at("userID").get<std::string>());
    game->Ok("quit");
    game->WaitForExit();
  }
  // Enough for tiers 1-3 (30, 50 and 100 fen) and the 500-fen tier held for review.
  SetBalance(playerId, 3000 + 5000 + 10000 + 50000);
  auto game = Device("carol");
  game->Ok("until view UI/BASE_UI/GameView 60");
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
  Reveal(*game, 4);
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
  Reveal(*game, 4);
  EXPECT_EQ(Picture(*game, 4), "Yi_TiXian");
  EXPECT_EQ(Picture(*game, 5), "WeiDaBiao");
}

TEST_F(CashOutEndToEndTest, CollectionsAndVideosAdvanceTheDailyTasks) {
  GTEST_SKIP() << "needs the farm's collections and the video flow reporting to the tasks";
}

}  // namespace
