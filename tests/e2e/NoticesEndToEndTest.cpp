// The operator's account statuses reach the player: frozen by `admin set-status`, the
// player's next start shows the freeze notice with its texts, and its button ends the game.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "e2e/DeviceTest.h"
#include "server/Admin.h"

namespace {

constexpr const char* kAbnormal = "UI/TIP_UP_UI/AbnormalView";
constexpr const char* kFrozen = "Canvas/TIP_UP_UI/AbnormalView/AbnormalTimebg/";

class NoticesEndToEndTest : public e2e::ShippedServerTest {
 protected:
  int Admin(const std::vector<std::string>& args, std::string* output = nullptr) {
    std::ostringstream out;
    int code = server::RunAdminCommand(args, server->store(), server->clock(), out);
    if (output) *output = out.str();
    return code;
  }
  static std::string Text(e2e::DriverProcess& game, const std::string& node) {
    return game.Ok("text " + node).at("text");
  }
};

TEST_F(NoticesEndToEndTest, AFrozenPlayersNextStartShowsTheFreezeNoticeAndItsButtonQuits) {
  {
    auto game = Device("phone", "erin");
    FirstStartToTheFarm(*game);
    playerId = std::stoll(game->Ok("state").at("state").at("userID").get<std::string>());
    game->Ok("quit");
    game->WaitForExit();
  }
  const int64_t until = server->clock().Now() + 3 * 86400;
  std::string output;
  ASSERT_EQ(
      Admin({"set-status", std::to_string(playerId), "7", "--title", "账号冻结", "--content",
             "检测到异常操作", "--freeze-until", std::to_string(until), "--info", "到期后自动解冻"},
            &output),
      0)
      << output;

  auto game = Device("phone", "erin");
  game->Ok(std::string("until view ") + kAbnormal + " 60");
  game->Ok("wait 1");
  EXPECT_EQ(Text(*game, std::string(kFrozen) + "title"), "账号冻结");
  EXPECT_EQ(Text(*game, std::string(kFrozen) + "contentTitle/ScrollView/Viewport/content"),
            "检测到异常操作");
  EXPECT_EQ(Text(*game, std::string(kFrozen) + "LineBg"), "到期后自动解冻");
  const std::string end = Text(*game, std::string(kFrozen) + "LineBg/resetTime_P/resetTimeTex");
  EXPECT_TRUE(std::regex_match(end, std::regex(R"(\d{4}/\d{1,2}/\d{1,2} \d{1,2}:\d{2}:\d{2})")))
      << end;
  // Nothing else opens while the account is frozen.
  EXPECT_FALSE(Shows(*game, "UI/BASE_UI/GameView"));

  try {
    game->Send(std::string("tap ") + kFrozen + "rightBtn", 10);
  } catch (const std::runtime_error&) {
    // The game may end before it answers the tap.
  }
  EXPECT_EQ(game->WaitForExit(), 0);
}

}  // namespace

namespace {

class CommonNoticeEndToEndTest : public e2e::DeviceTest {};

TEST_F(CommonNoticeEndToEndTest, TheOperatorsNoticeReachesAPlayerPastTheGuideAtTheOnlineRefresh) {
  StartServer();
  auto game = PlayerPastTheGuide("gina");
  std::ostringstream out;
  ASSERT_EQ(server::RunAdminCommand(
                {"notice", "all", "--title", "停服维护", "--content", "今晚 23:00 维护一小时"},
                server->store(), server->clock(), out),
            0)
      << out.str();
  // The online refresh runs every 120 s; its answer carries the notice once.
  game->Ok("until view UI/TOP_UI_UP/S2CMSGTongYongView 130");
  EXPECT_NE(game->Ok("tree Canvas/TOP_UI_UP/S2CMSGTongYongView").dump().find("停服维护"),
            std::string::npos);
}

}  // namespace
