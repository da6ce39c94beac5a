// The farm's visitors through the driver against the server: during the guide the cars stand
// without their gift and there is no crab; past the guide the crab blows bubbles where it
// stands and the cars drive once their gift is back.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "e2e/DeviceTest.h"

using nlohmann::json;

namespace {

class VisitorsEndToEndTest : public e2e::DeviceTest {
 protected:
  static json Visitors(e2e::DriverProcess& game) { return game.Ok("visitors").at("visitors"); }
};

TEST_F(VisitorsEndToEndTest, DuringTheGuideTheCarsStandWithoutTheirGiftAndNoCrabIsOut) {
  StartServer();
  auto game = Device("phone", "newcomer");
  FirstStartToTheFarm(*game);
  const json before = Visitors(*game);
  ASSERT_EQ(before.at("cars").size(), 2u);
  EXPECT_FALSE(before.contains("crab"));
  game->Ok("wait 25");
  const json after = Visitors(*game);
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_FALSE(after.at("cars")[i].at("gift").get<bool>());
    EXPECT_NEAR(after.at("cars")[i].at("x").get<double>(),
                before.at("cars")[i].at("x").get<double>(), 0.01);
  }
}

TEST_F(VisitorsEndToEndTest, PastTheGuideTheCrabBlowsBubblesAndTheCarsDriveWithTheirGift) {
  StartServer();
  auto game = PlayerPastTheGuide("farmer");
  json v = Visitors(*game);
  ASSERT_TRUE(v.contains("crab"));
  EXPECT_TRUE(v.at("crab").at("visible").get<bool>());
  // Born on its first point, it stands there and blows a bubble every 3 s.
  game->Ok("wait 4");
  v = Visitors(*game);
  EXPECT_TRUE(v.at("crab").at("bubbling").get<bool>());
  EXPECT_GE(v.at("bubbles").get<int>(), 1);
  // The cars' gift comes back after 20 s; then they drive.
  const double x0 = v.at("cars")[0].at("x");
  game->Ok("wait 20");
  v = Visitors(*game);
  EXPECT_TRUE(v.at("cars")[0].at("gift").get<bool>());
  game->Ok("wait 3");
  v = Visitors(*game);
  EXPECT_GT(std::fabs(v.at("cars")[0].at("x").get<double>() - x0), 5);
  // It stands 29 s at each stop — the first stop-and-go comes back to the same point — and
  // then walks to its other point.
  const double crabX = v.at("crab").at("x");
  bool walked = false;
  for (int i = 0; i < 20 && !walked; ++i) {
    game->Ok("wait 5");
    v = Visitors(*game);
    walked = std::fabs(v.at("crab").at("x").get<double>() - crabX) > 10;
  }
  EXPECT_TRUE(walked);
}

}  // namespace

namespace {

// Taps the standing crab, fills the capture bar and watches the catch's video; true when the
// server's reward popup showed.
bool CatchTheCrab(e2e::DriverProcess& game) {
  auto shows = [&](const char* view) {
    return game.Ok("views").dump().find(view) != std::string::npos;
  };
  // A player taps it, again when a bubble rising from it was in the way (which pays or offers
  // its own reward, put away again); each try aims at another part of its body.
  const float offsets[] = {8, -12, 0, -20, 14, -6, 4, -16, 10, -2};
  for (float dy : offsets) {
    if (shows("CrabView")) break;
    const json crab = game.Ok("visitors").at("visitors").at("crab");
    game.Ok("tap-at " + std::to_string(crab.at("screen")[0].get<float>()) + " " +
            std::to_string(crab.at("screen")[1].get<float>() + dy));
    game.Ok("wait 1.2");  // past the farm's tap lock
    if (shows("CrabView")) break;
    game.Ok("close UI/TOP_UI/RewardView");
    game.Ok("close UI/MIDDLE_UI/AddRedEnvelopeView");
    game.Ok("wait 0.8");
  }
  game.Ok("until view UI/MIDDLE_UI/CrabView 5");
  game.Ok("wait 1");
  // Tapping as fast as the game takes it fills the bar to 60 %.
  for (int i = 0;
       i < 12 && !(game.Ok("views").dump().find("CrabAddRewardView") != std::string::npos); ++i) {
    game.Ok("tap Canvas/MIDDLE_UI/CrabView/bg/captureBtn");
    game.Ok("wait 0.2");
  }
  game.Ok("until view UI/MIDDLE_UI/CrabAddRewardView 3");
  game.Send("until exists AdSdkInterstitialOverlay 2");
  game.Ok("until gone AdSdkInterstitialOverlay 3");
  game.Ok("tap Canvas/MIDDLE_UI/CrabAddRewardView/bg/rewardBtn");
  const bool paid = game.Send("until view UI/TOP_UI/RewardView 15").at("ok").get<bool>();
  game.Ok("close UI/TOP_UI/RewardView");
  return paid;
}

TEST_F(VisitorsEndToEndTest, ACrabCaughtAgainWalksAgainUntilTheDaysCatchesAreUsed) {
  StartServer(R"({"crab": {"dailyCount": 2}})");
  auto game = PlayerPastTheGuide("catcher");
  for (int catchNo = 1; catchNo <= 2; ++catchNo) {
    SCOPED_TRACE("catch " + std::to_string(catchNo));
    if (catchNo > 1) {
      server->clock().Advance(40);  // the server's video cool-down
      game->Ok("wait 20");          // and the game's (it came back 12 s ago)
      PutAwayTheAutoOffer(*game);
    } else {
      game->Ok("wait 2");  // it stands on its first point, tappable
    }
    // It stands on a point, tappable, before each catch.
    bool standing = false;
    for (int i = 0; i < 40 && !standing; ++i) {
      standing = Visitors(*game).at("crab").at("bubbling").get<bool>();
      if (!standing) game->Ok("wait 1");
      PutAwayTheAutoOffer(*game);
    }
    ASSERT_TRUE(standing);
    ASSERT_TRUE(CatchTheCrab(*game));
    EXPECT_FALSE(Visitors(*game).at("crab").at("visible").get<bool>());
    if (catchNo == 2) break;
    game->Ok("wait 12");  // back after 10 s, grown again in 1 s
    EXPECT_TRUE(Visitors(*game).at("crab").at("visible").get<bool>());
    // On its walk again: it comes to stand on a point and blows bubbles there.
    game->Ok("wait 5");
    EXPECT_TRUE(Visitors(*game).at("crab").at("bubbling").get<bool>());
  }
  // The day's two catches are used (the server agrees): the crab stays away.
  int64_t crabsToday = -1;
  server->store().Read(
      [&](server::StoreTx& tx) { crabsToday = tx.FindPlayer(playerId)->crabsToday; });
  EXPECT_EQ(crabsToday, 2);
  EXPECT_EQ(game->Ok("state").at("state").at("sUserData").at("DailyHTSYCount"), 0);
  game->Ok("wait 30");
  EXPECT_FALSE(Visitors(*game).at("crab").at("visible").get<bool>());
}

}  // namespace

namespace {

TEST_F(VisitorsEndToEndTest, ACarsGiftOpensTheRedEnvelopeOfferAndItsVideoTakesTheGift) {
  StartServer();
  auto game = PlayerPastTheGuide("driver");
  game->Ok("wait 21");  // the gift is back
  PutAwayTheAutoOffer(*game);
  bool opened = false;
  for (int attempt = 0; attempt < 5 && !opened; ++attempt) {
    const json car = Visitors(*game).at("cars")[0];
    ASSERT_TRUE(car.at("gift").get<bool>());
    game->Ok("tap-at " + std::to_string(car.at("screen")[0].get<float>()) + " " +
             std::to_string(car.at("screen")[1].get<float>() + 15));
    opened = game->Send("until view UI/MIDDLE_UI/AddRedEnvelopeView 2").value("ok", false);
    if (!opened) game->Ok("wait 1");
  }
  ASSERT_TRUE(opened);
  game->Send("until exists AdSdkInterstitialOverlay 2");
  game->Ok("until gone AdSdkInterstitialOverlay 3");
  game->Ok("tap Canvas/MIDDLE_UI/AddRedEnvelopeView/bg/rewardBtn");
  game->Ok("until view UI/TOP_UI/RewardView 15");
  // The car stands without its gift again for its 20 s.
  EXPECT_FALSE(Visitors(*game).at("cars")[0].at("gift").get<bool>());
}

}  // namespace
