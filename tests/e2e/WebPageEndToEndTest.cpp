// The in-app web page through the driver against the server: the agreement screen's policy
// and the player info view's two pages are read, drawn and closed, and the player goes on; a
// page host that fails or never answers ends in the panel's reason within the time limit.
#include <gtest/gtest.h>

#include <string>

#include "e2e/BadPageServer.h"
#include "e2e/DeviceTest.h"
#include "platform/engine/Resources.h"
#include "platform/image/Png.h"

namespace {

using nlohmann::json;
using WebPageEndToEndTest = e2e::DeviceTest;

const std::string kAgreement = "Canvas/TIP_UP_UI/PrivacyAgreementView/";
const std::string kUserInfo = "Canvas/MIDDLE_UI/UserInfoView/";

// Waits (game time) until the node's web page is loaded or failed; its last report.
json Settled(e2e::DriverProcess& game, const std::string& node, double seconds = 10) {
  json web;
  for (int i = 0; i < seconds / 0.25; ++i) {
    web = game.Ok("web " + node);
    if (web.at("state") != "loading") break;
    game.Ok("wait 0.25");
  }
  return web;
}

// Pixels of the screenshot's strip (rows from the top) in the policy's heading green.
int HeadingGreen(const platform::Texture2D& shot, int top, int bottom) {
  int n = 0;
  for (int y = top; y < bottom; ++y)
    for (int x = 0; x < shot.width(); ++x) {
      const auto p = shot.GetPixel(x, y);
      n += p.g > 100 && p.g < 150 && p.r < 80 && p.b < 80;
    }
  return n;
}

std::unique_ptr<platform::Texture2D> Shoot(e2e::DriverProcess& game, const std::string& file) {
  game.Ok("screenshot " + file);
  std::string bytes;
  EXPECT_TRUE(platform::ReadFileText(file, bytes));
  return platform::DecodePng(bytes);
}

TEST_F(WebPageEndToEndTest, TheAgreementsPolicyIsReadAndClosedAndThePlayerAgreesAndPlaysOn) {
  StartServer();
  auto game = Device("phone", "ivy");
  game->Ok("until view UI/TIP_UP_UI/PrivacyAgreementView 30");
  game->Ok("wait 1");
  game->Ok("tap " + kAgreement + "bg/APBtn");
  json web = Settled(*game, kAgreement + "Description");
  ASSERT_EQ(web.at("state"), "loaded") << web.dump();
  EXPECT_EQ(web.at("url"), server->baseUrl() + "privacyPolicy");
  EXPECT_TRUE(web.at("visible").get<bool>());
  EXPECT_GT(web.at("contentHeight").get<int>(), 1920);  // the whole policy, more than a screen
  EXPECT_EQ(game->Ok("text " + kAgreement + "Description/webStatus").at("text"), "");

  // The page's first heading is drawn at the top of the page area (margins 225 px high on
  // this 1080 × 1920 screen), in its style sheet's green.
  auto shot = Shoot(*game, (root / "policy.png").string());
  ASSERT_TRUE(shot);
  EXPECT_GT(HeadingGreen(*shot, 225, 225 + 200), 2000);
  EXPECT_EQ(HeadingGreen(*shot, 0, 225), 0);

  // Read on: a drag scrolls, reopening starts at the top again.
  game->Ok("drag 540 600 540 1400 0.5");
  EXPECT_GT(game->Ok("web " + kAgreement + "Description").at("scrollY").get<float>(), 500);
  game->Ok("tap " + kAgreement + "Description/closeWeb");
  EXPECT_FALSE(game->Ok("web " + kAgreement + "Description").at("visible").get<bool>());
  game->Ok("tap " + kAgreement + "bg/APBtn");
  EXPECT_EQ(game->Ok("web " + kAgreement + "Description").at("scrollY").get<float>(), 0);
  game->Ok("tap " + kAgreement + "Description/closeWeb");

  // The player agrees and plays on.
  game->Ok("wait 0.5");
  game->Ok("tap " + kAgreement + "bg/HideBtn");
  game->Ok("until view UI/TOP_UI_UP/APView 5");
  game->Ok("wait 1");
  game->Ok("tap Canvas/TOP_UI_UP/APView/bg/rightBtn");
  game->Ok("wait 1");
  game->Ok("tap Canvas/BASE_UI/MainView/WeinXInLogin");
  game->Ok("until view UI/BASE_UI/GameView 60");
}

TEST_F(WebPageEndToEndTest, ThePlayerInfoViewOpensThePolicyAndTheAgreement) {
  StartServer();
  auto game = PlayerPastTheGuide("jade");
  game->Ok("open UI/MIDDLE_UI/UserInfoView");
  game->Ok("wait 1");
  const std::string panel = kUserInfo + "Description";
  const std::pair<const char*, const char*> pages[] = {
      {"parent/BottomPanel/PrivacyPolicy", "privacyPolicy"},
      {"parent/BottomPanel/UserAgreement", "userAgreement"}};
  for (const auto& [button, page] : pages) {
    SCOPED_TRACE(page);
    game->Ok("tap " + kUserInfo + button);
    json web = Settled(*game, panel);
    EXPECT_EQ(web.at("state"), "loaded") << web.dump();
    EXPECT_EQ(web.at("url"), server->baseUrl() + page);
    EXPECT_TRUE(web.at("visible").get<bool>());
    auto shot = Shoot(*game, (root / (std::string(page) + ".png")).string());
    ASSERT_TRUE(shot);
    EXPECT_GT(HeadingGreen(*shot, 225, 225 + 200), 2000);
    game->Ok("tap " + panel + "/closeWeb");
    EXPECT_FALSE(game->Ok("web " + panel).at("visible").get<bool>());
  }
  game->Ok("tap " + kUserInfo + "parent/Close");
  game->Ok("wait 1");
  EXPECT_FALSE(Shows(*game, "UI/MIDDLE_UI/UserInfoView"));
}

TEST_F(WebPageEndToEndTest, AFailingOrSilentPageHostEndsInTheReasonWithinTheTimeLimit) {
  StartServer();
  const std::pair<e2e::BadPageServer::Mode, const char*> hosts[] = {
      {e2e::BadPageServer::Mode::ServerError, "服务器出错（HTTP 500）"},
      {e2e::BadPageServer::Mode::Hang, "连接超时，服务器没有应答"}};
  int phone = 0;
  for (const auto& [mode, reason] : hosts) {
    SCOPED_TRACE(reason);
    e2e::BadPageServer pages(mode);
    auto game = std::make_unique<e2e::DriverProcess>(
        (root / ("phone-" + std::to_string(++phone))).string(), server->baseUrl(),
        std::vector<std::string>{"--set", "host.wechatIdentity=kim", "--set",
                                 "privacyPolicyUrl=" + pages.Url("/privacyPolicy"), "--set",
                                 "webPageTimeoutSeconds=3"});
    game->Ok("until view UI/TIP_UP_UI/PrivacyAgreementView 30");
    game->Ok("wait 1");
    game->Ok("tap " + kAgreement + "bg/APBtn");
    json web = Settled(*game, kAgreement + "Description", 3.5);
    EXPECT_EQ(web.at("state"), "failed") << web.dump();
    EXPECT_EQ(web.at("error"), reason);
    EXPECT_EQ(game->Ok("text " + kAgreement + "Description/webStatus").at("text"),
              std::string("页面加载失败：") + reason + "\n请检查网络后点击“重试”");
    // The retry asks again; the panel closes and the agreement can still be answered.
    game->Ok("tap " + kAgreement + "Description/webRetry");
    game->Ok("wait 0.5");
    EXPECT_GE(pages.requests(), 2);
    game->Ok("tap " + kAgreement + "Description/closeWeb");
    game->Ok("tap " + kAgreement + "bg/HideBtn");
    game->Ok("until view UI/TOP_UI_UP/APView 5");
  }
}

}  // namespace
