// Rewarded videos and the reward popup played through the headless driver in its own process
// against the server on loopback: a ripe cow is collected from its popup, with the plain button
// or after a video.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "e2e/DeviceTest.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr const char* kGame = "UI/BASE_UI/GameView";
constexpr const char* kBreeding = "UI/MIDDLE_UI/GenerateCattleView";
constexpr const char* kCollect = "UI/MIDDLE_UI/GetRewardView";
constexpr const char* kReward = "UI/TOP_UI/RewardView";
constexpr const char* kCollectPath = "Canvas/MIDDLE_UI/GetRewardView/bg";
constexpr const char* kRedTile = "Canvas/TOP_UI/RewardView/bg/parent/redItem/num";
constexpr const char* kInterstitial = "AdSdkInterstitialOverlay";
constexpr const char* kBannerStrip = "AdSdkBanner:b5f1c2d3e4b6c9/banner";  // config/client.json

class AdsEndToEndTest : public e2e::DeviceTest {
 protected:
  void SetUp() override {
    DeviceTest::SetUp();
    StartServer();
  }
  std::unique_ptr<e2e::DriverProcess> Device(const std::string& folder) {
    return DeviceTest::Device(folder, "viewer");
  }
  // A player past the guide who has already watched `videosWatched` videos today.
  std::unique_ptr<e2e::DriverProcess> PlayerPastTheGuide() {
    return DeviceTest::PlayerPastTheGuide(
        "viewer", [this](server::StoreTx&, server::Player& p) { p.videosToday = videosWatched; });
  }

  static json Lands(e2e::DriverProcess& game) { return game.Ok("farm").at("lands"); }
  // Breeds a calf of the first row's kind on `land` and waits until it is ripe; its index.
  static size_t RipeCalf(e2e::DriverProcess& game, int land) {
    const json lands = Lands(game);
    const size_t index = Land(lands, land).at("animals").size();
    game.Ok("tap " + Land(lands, land).at("factory").get<std::string>());
    game.Ok(std::string("until view ") + kBreeding + " 5");
    game.Ok("wait 1");
    game.Ok(std::string("tap ") + e2e::kBreedingFirstRow);
    game.Ok(std::string("tap ") + e2e::kBreedingClose);
    const double total = Land(Lands(game), land).at("animals").at(index).at("total");
    game.Ok("until stage " + std::to_string(land) + " " + std::to_string(index) + " TakeAway " +
            std::to_string(static_cast<int>(total) + 5));
    game.Ok("wait 2");  // the speed-up panel fades out over the ripe calf
    return index;
  }
  struct RipeCow {
    int land;
    size_t index;
    size_t herd;  // the land's animals, the ripe one included
  };
  // Breeds a calf on the first breeding land and waits until it is ripe.
  static RipeCow BreedARipeCow(e2e::DriverProcess& game) {
    const int land = BreedingLand(Lands(game));
    if (land < 0) throw std::runtime_error("no breeding land");
    const size_t index = RipeCalf(game, land);
    return {land, index, Land(Lands(game), land).at("animals").size()};
  }
  // Taps the ripe animal and waits for its collection popup.
  static void OpenCollection(e2e::DriverProcess& game, int land, size_t index) {
    PutAwayTheAutoOffer(game);
    TapUntilView(
        game, [&game, land, index] { return Land(Lands(game), land).at("animals").at(index); },
        kCollect);
    // The popup brings an interstitial a second later when one is loaded (showing one loads
    // the next), which closes by itself; a player waits for it before tapping the popup.
    game.Send(std::string("until exists ") + kInterstitial + " 2");
    game.Ok(std::string("until gone ") + kInterstitial + " 3");
  }
  // Requests to `endpoint` in the server's log, and whether the last one was granted.
  int Requests(const std::string& endpoint) {
    std::istringstream log(server->LogText());
    int n = 0;
    for (std::string line; std::getline(log, line);)
      if (line.find(" /" + endpoint + " ") != std::string::npos ||
          line.find(" /" + endpoint + "?") != std::string::npos)
        ++n;
    return n;
  }
  bool Accepted(const std::string& endpoint) {
    std::istringstream log(server->LogText());
    bool granted = false;
    for (std::string line; std::getline(log, line);)
      if (line.find(" /" + endpoint + " ") != std::string::npos)
        granted = line.find(" code=0 ") != std::string::npos;
    return granted;
  }
  // The server writes a request's log line just after its reply: a line the game's answer
  // has already acted on may follow a few frames later.
  bool Logged(e2e::DriverProcess& game, const std::string& endpoint, int count) {
    for (int i = 0; i < 120 && Requests(endpoint) < count; ++i) game.Ok("frames 1");
    return Requests(endpoint) == count;
  }
  std::string ServerKey() {
    std::string key;
    server->store().Read([&](server::StoreTx& tx) { key = tx.FindPlayer(playerId)->skey; });
    return key;
  }
  int64_t ServerRed() {
    int64_t red = -1;
    server->store().Read([&](server::StoreTx& tx) { red = tx.FindPlayer(playerId)->red; });
    return red;
  }
  static int Red(e2e::DriverProcess& game) { return State(game).at("sUserData").at("Red"); }

  int32_t videosWatched = 0;  // the player's videos of the day, set on the server
};

TEST_F(AdsEndToEndTest, ARipeCowCollectedWithThePlainButton) {
  auto game = PlayerPastTheGuide();
  const auto [land, cow, herd] = BreedARipeCow(*game);
  OpenCollection(*game, land, cow);
  // While the popup is open its banner is on screen: a strip along the top or the bottom, as
  // tall as a phone's banner (60 dp of a phone about 360 dp wide), whatever size it was
  // loaded with, so it leaves the HUD's counters free.
  const json strip = game->Ok(std::string("rect ") + kBannerStrip).at("rect");
  const json screen = game->Ok("rect Canvas").at("rect");
  EXPECT_NEAR(strip.at("width").get<double>(), screen.at("width").get<double>(), 1);
  EXPECT_NEAR(strip.at("height").get<double>(), screen.at("width").get<double>() * 60 / 360, 2);
  const double y = strip.at("y"), h = strip.at("height"), top = screen.at("height");
  EXPECT_TRUE(std::abs(y) < 1 || std::abs(y + h - top) < 1) << y;
  const int before = Red(*game);
  game->Ok(std::string("tap ") + kCollectPath + "/normalRewardBtn");
  game->Ok(std::string("until view ") + kReward + " 10");
  game->Ok("wait 1");  // the collection popup's hide animation
  EXPECT_TRUE(Logged(*game, "/Game/NormalGetRed", 1));
  // The popup shows the server's grant and credits exactly that.
  const int shown =
      std::stoi(game->Ok(std::string("text ") + kRedTile).at("text").get<std::string>());
  EXPECT_GT(shown, 0);
  EXPECT_EQ(Red(*game), before + shown);
  EXPECT_EQ(ServerRed(), before + shown);
  EXPECT_FALSE(Shows(*game, kCollect));
  EXPECT_EQ(Land(Lands(*game), land).at("animals").size(), herd - 1);
  EXPECT_EQ(Requests("Game/RewardVideoCheck"), 0);
}

TEST_F(AdsEndToEndTest, ARipeCowCollectedWithTheVideoButton) {
  auto game = PlayerPastTheGuide();
  const auto [land, cow, herd] = BreedARipeCow(*game);
  OpenCollection(*game, land, cow);
  const json before = State(*game);
  game->Ok("ad millis 5000");
  game->Ok(std::string("tap ") + kCollectPath + "/adRewardBtn");
  // The one-time key is issued as the video starts; nothing is granted while it plays.
  EXPECT_TRUE(Logged(*game, "Game/RewardVideoFirst", 1));
  EXPECT_FALSE(ServerKey().empty());
  EXPECT_TRUE(game->Ok("ad state").at("videoPlaying").get<bool>());
  EXPECT_EQ(Requests("Game/RewardVideoCheck"), 0);
  game->Ok(std::string("until view ") + kReward + " 10");
  game->Ok("wait 1");  // the collection popup's hide animation
  EXPECT_FALSE(game->Ok("ad state").at("videoPlaying").get<bool>());
  // The server took the one-time key it issued and paid the video.
  EXPECT_TRUE(Logged(*game, "Game/RewardVideoCheck", 1));
  EXPECT_TRUE(Accepted("Game/RewardVideoCheck"));
  EXPECT_EQ(ServerKey(), "");  // used up

  const json after = State(*game);
  EXPECT_EQ(after.at("rewardRedCount"), before.at("rewardRedCount").get<int>() - 1);
  const int shown =
      std::stoi(game->Ok(std::string("text ") + kRedTile).at("text").get<std::string>());
  EXPECT_GT(shown, 0);
  EXPECT_EQ(after.at("sUserData").at("Red"), before.at("sUserData").at("Red").get<int>() + shown);
  EXPECT_EQ(ServerRed(), after.at("sUserData").at("Red").get<int>());
  EXPECT_FALSE(Shows(*game, kCollect));
  EXPECT_EQ(Land(Lands(*game), land).at("animals").size(), herd - 1);
  EXPECT_EQ(Requests("/Game/NormalGetRed"), 0);
}

// A collection as a player past the guide lives it: the video, the server's grant, the reward
// popup, the withdrawal button's pulse once the coupons pass 3000, the fly-in and the HUD's
// redraw, the cow gone from its land, the daily tasks counting, and all of it in the save.
TEST_F(AdsEndToEndTest, ACollectionWithAVideoIsCreditedCountedAndSaved) {
  auto game = DeviceTest::PlayerPastTheGuide(
      "collector", [](server::StoreTx&, server::Player& p) { p.red = 2990; });
  const auto [land, cow, herd] = BreedARipeCow(*game);
  const std::string redButton = "Canvas/BASE_UI/GameView/userData/red/redBtn";
  const float restWidth = game->Ok("rect " + redButton).at("rect").at("width");
  OpenCollection(*game, land, cow);
  game->Ok("ad millis 3000");
  game->Ok(std::string("tap ") + kCollectPath + "/adRewardBtn");
  game->Ok(std::string("until view ") + kReward + " 10");
  game->Ok("wait 0.5");
  const int red = State(*game).at("sUserData").at("Red");
  EXPECT_GT(red, 3000);
  EXPECT_EQ(ServerRed(), red);
  // Past 3000 coupons the withdrawal button pulses.
  EXPECT_GT(game->Ok("rect " + redButton).at("rect").at("width").get<float>(), restWidth * 1.02f);

  game->Ok(std::string("close ") + kReward);
  game->Ok("wait 3");  // the coupons fly to the HUD, which redraws when they arrive
  EXPECT_EQ(game->Ok("text Canvas/BASE_UI/GameView/userData/red/redTex").at("text"),
            std::to_string(red));
  EXPECT_EQ(Land(Lands(*game), land).at("animals").size(), herd - 1);
  auto count = [&](int task) {
    const json tasks = game->Ok("tasks").at("tasks");
    for (const json& t : tasks)
      if (t.at("taskID") == task) return t.at("nowAmount").get<int>();
    return -1;
  };
  EXPECT_EQ(count(20000), 1);  // one video watched
  EXPECT_EQ(count(10001), 1);  // one yellow cow collected

  // The phone's own save holds it all: the next start shows the same farm and tasks.
  game->Ok("quit");
  game->WaitForExit();
  game = DeviceTest::Device("phone-2", "collector");
  game->Ok("until view UI/BASE_UI/GameView 60");
  game->Ok("wait 1");
  EXPECT_EQ(Land(Lands(*game), land).at("animals").size(), herd - 1);
  EXPECT_EQ(count(10001), 1);
  EXPECT_EQ(State(*game).at("sUserData").at("Red"), red);
}

TEST_F(AdsEndToEndTest, ASpeedUpPaysTwentyDiamondsThroughTheServer) {
  auto game = PlayerPastTheGuide();
  const int land = BreedingLand(Lands(*game));
  ASSERT_GE(land, 0);
  const json lands = Lands(*game);
  const size_t calf = Land(lands, land).at("animals").size();
  game->Ok("tap " + Land(lands, land).at("factory").get<std::string>());
  game->Ok(std::string("until view ") + kBreeding + " 5");
  game->Ok("wait 1");
  game->Ok(std::string("tap ") + e2e::kBreedingFirstRow);
  game->Ok(std::string("tap ") + e2e::kBreedingClose);
  game->Ok("wait 1");
  // The panel over the newborn sells a ripening for 20 of the 50 starting diamonds.
  game->Ok("tap Canvas/BASE_UI/GameView/AnimalBaseView/parent/getBtn");
  game->Ok("until stage " + std::to_string(land) + " " + std::to_string(calf) + " TakeAway 10");
  EXPECT_EQ(State(*game).at("sUserData").at("Diamond"), 30);
  int64_t onServer = -1;
  server->store().Read([&](server::StoreTx& tx) { onServer = tx.FindPlayer(playerId)->diamond; });
  EXPECT_EQ(onServer, 30);
}

TEST_F(AdsEndToEndTest, AVideoClosedEarlyGrantsNothing) {
  auto game = PlayerPastTheGuide();
  const auto [land, cow, herd] = BreedARipeCow(*game);
  OpenCollection(*game, land, cow);
  const json before = State(*game);
  auto nothingGranted = [&](const char* how) {
    EXPECT_EQ(Requests("Game/RewardVideoCheck"), 0) << how;
    const json now = State(*game);
    EXPECT_EQ(now.at("rewardRedCount"), before.at("rewardRedCount")) << how;
    EXPECT_EQ(now.at("sUserData").at("Red"), before.at("sUserData").at("Red")) << how;
    EXPECT_FALSE(Shows(*game, kReward)) << how;
    EXPECT_TRUE(Shows(*game, kCollect)) << how;  // the cow waits to be collected
    EXPECT_EQ(Land(Lands(*game), land).at("animals").size(), herd) << how;
  };

  // The player closes the video at once.
  game->Ok("ads skip");
  game->Ok(std::string("tap ") + kCollectPath + "/adRewardBtn");
  game->Ok("wait 3");
  EXPECT_EQ(game->Ok("ad state").at("shows"), 1);
  nothingGranted("skipped");

  // After the cool-down, a long video closed with its close button half-way. The popup is
  // opened again: its video button stays locked after a video that paid nothing.
  game->Ok(std::string("tap ") + kCollectPath + "/close");
  game->Ok("wait 31");
  server->clock().Advance(31);  // the server keeps its own time for the video cool-down
  EXPECT_FALSE(Shows(*game, kCollect));
  OpenCollection(*game, land, cow);
  game->Ok("ads reset");
  game->Ok("ad millis 20000");
  game->Ok(std::string("tap ") + kCollectPath + "/adRewardBtn");
  // The video starts once the server has given its key.
  for (int i = 0; i < 5 && !game->Ok("ad state").at("videoPlaying").get<bool>(); ++i)
    game->Ok("wait 1");
  ASSERT_TRUE(game->Ok("ad state").at("videoPlaying").get<bool>());
  game->Ok("ad close");
  game->Ok("wait 3");
  EXPECT_FALSE(game->Ok("ad state").at("videoPlaying").get<bool>());
  EXPECT_EQ(game->Ok("ad state").at("shows"), 2);
  nothingGranted("closed");
}

TEST_F(AdsEndToEndTest, AnAllowanceOfZeroRefusesWithItsTip) {
  videosWatched = server->config().video.dailyAllowance;  // the day's videos are all watched
  auto game = PlayerPastTheGuide();
  EXPECT_EQ(State(*game).at("rewardRedCount"), 0);
  const RipeCow ripe = BreedARipeCow(*game);
  OpenCollection(*game, ripe.land, ripe.index);
  game->Ok("tips");
  game->Ok(std::string("tap ") + kCollectPath + "/adRewardBtn");
  game->Ok("wait 2");
  const json tips = game->Ok("tips").at("tips");
  EXPECT_NE(std::find(tips.begin(), tips.end(), "今日激励视频观看次数已达上限"), tips.end())
      << tips.dump();
  EXPECT_EQ(game->Ok("ad state").at("shows"), 0);
  EXPECT_EQ(Requests("Game/RewardVideoFirst"), 0);
  EXPECT_TRUE(Shows(*game, kCollect));
  // The plain button still collects.
  game->Ok(std::string("tap ") + kCollectPath + "/normalRewardBtn");
  game->Ok(std::string("until view ") + kReward + " 10");
}

}  // namespace
