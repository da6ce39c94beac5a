// A first session's dead ends, played through the headless driver against the server on
// loopback: every button leads somewhere, and what the player answered survives a crash.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "e2e/DeviceTest.h"

using nlohmann::json;

namespace {

constexpr const char* kMain = "UI/BASE_UI/MainView";
constexpr const char* kTjhc = "UI/MIDDLE_UI/TJHCView";

class WaysOnEndToEndTest : public e2e::ShippedServerTest {};

// The withdraw button must leave its view open, so that Close is still there to tap; closing then
// uncovers the farm.
TEST_F(WaysOnEndToEndTest, TheTreasureBowlMoneyViewsWithdrawButtonAnswersAndTheViewCloses) {
  auto game = PlayerPastTheGuide("saver");
  game->Ok("tap Canvas/BASE_UI/GameView/tjhcBtn");
  game->Ok(std::string("until view ") + kTjhc + " 5");
  game->Ok("wait 1");
  game->Ok("tap Canvas/MIDDLE_UI/TJHCView/parent/TXBtn");
  game->Ok("wait 1");
  EXPECT_TRUE(Shows(*game, kTjhc));
  game->Ok("tap Canvas/MIDDLE_UI/TJHCView/parent/Close");
  game->Ok("wait 1");
  EXPECT_FALSE(Shows(*game, kTjhc));
  EXPECT_TRUE(Shows(*game, e2e::kGameView));
}

TEST_F(WaysOnEndToEndTest, TheFarmsBackButtonLeadsToALoginButtonThatReturnsToTheFarm) {
  auto game = PlayerPastTheGuide("returner");
  game->Ok("tap Canvas/BASE_UI/GameView/BackBtn");
  game->Ok(std::string("until view ") + kMain + " 5");
  game->Ok("wait 1");
  // The view being open is not enough: the login button must also accept taps before it is used.
  game->Ok("until tappable Canvas/BASE_UI/MainView/WeinXInLogin 5");
  game->Ok("tap Canvas/BASE_UI/MainView/WeinXInLogin");
  game->Ok(std::string("until view ") + e2e::kGameView + " 10");
  game->Ok("wait 1");
  // The farm view showing does not prove that the login view has gone, so that is checked
  // separately.
  EXPECT_FALSE(Shows(*game, kMain));
  // The HUD is live again: its buttons open their views.
  game->Ok("tap Canvas/BASE_UI/GameView/TurnTableBtn");
  game->Ok("until view UI/MIDDLE_UI/TurnTableView 5");
}

TEST_F(WaysOnEndToEndTest, APopupsBackdropTakesATapBesideItsPanel) {
  auto game = PlayerPastTheGuide("beside");
  // Measured before the sign-in view opens; the tap goes to the button's centre, so x 900 with
  // width 100 gives 950.
  const json wheel = game->Ok("rect Canvas/BASE_UI/GameView/TurnTableBtn").at("rect");
  game->Ok("open UI/MIDDLE_UI/SignInView");
  game->Ok("wait 1.5");
  // The HUD's wheel button lies beside the sign-in panel, under its backdrop.
  const double x = wheel.at("x").get<double>() + wheel.at("width").get<double>() / 2;
  const double y = wheel.at("y").get<double>() + wheel.at("height").get<double>() / 2;
  // Taps a screen point instead of a named node, so what lies on top there decides who gets it.
  game->Ok("tap-at " + std::to_string(x) + " " + std::to_string(y));
  game->Ok("wait 1");
  // Both checks matter: the tap must neither reach the wheel button below nor close the sign-in
  // view.
  EXPECT_FALSE(Shows(*game, "UI/MIDDLE_UI/TurnTableView"));
  EXPECT_TRUE(Shows(*game, "UI/MIDDLE_UI/SignInView"));
}

// The first game answers everything up to the farm and is then crashed, so what the second one
// knows must have been kept before that moment.
TEST_F(WaysOnEndToEndTest, TheAgreementThePermissionAndTheLoginOutliveACrash) {
  {
    auto game = Device("phone", "crasher");
    FirstStartToTheFarm(*game);
    game->Crash();
  }
  // The same two names as before make this the same phone and player; the inner scope has already
  // destroyed the first driver.
  auto game = Device("phone", "crasher");
  // No tap is sent on this start, so the farm has to come up by itself within the limit.
  game->Ok(std::string("until view ") + e2e::kGameView + " 60");
  // Zero calls mean that the farm was reached without asking the host for the WeChat login again.
  EXPECT_EQ(game->Ok("host AuthronizeWX count").at("calls"), 0);
  EXPECT_FALSE(Shows(*game, "UI/TIP_UP_UI/PrivacyAgreementView"));
  EXPECT_FALSE(Shows(*game, "UI/TOP_UI_UP/APView"));
}

}  // namespace
