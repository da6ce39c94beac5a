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
