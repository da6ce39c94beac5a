// The game in its own process against a server that answers its boot requests badly, one bad
// answer after another: garbage, no answer at all, the wrong types, null data. Each ends, within
// the request's time limit and the retries, in the no-network notice or a tip; the game goes on
// as soon as the server answers properly again.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "e2e/DriverProcess.h"
#include "e2e/ScriptedServer.h"
#include "net/NetFeedback.h"
#include "platform/crypto/Random.h"
#include "support/GameProtocol.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr const char* kNoNet = "UI/TIP_UI/MainViewTipNoNet";
constexpr const char* kLogin = "Canvas/BASE_UI/MainView/WeinXInLogin";
const std::string kTip = game::NetFeedback::kUnreadableReplyTip;

using testing_support::Envelope;

class HostileServerEndToEndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("idlefarm-hostile-" + platform::crypto::RandomString(10, "abcdefghijklmnop"));
    // The WeChat stand-in's answers, all well formed.
    server.Set("dev/wx/authorize", {200, "code-1"});
    server.Set(
        "sns/oauth2/access_token",
        {200, R"({"access_token":"AT","refresh_token":"RT","openid":"o-1","unionid":"u-1"})"});
    server.Set("sns/userinfo", {200, R"({"openid":"o-1","nickname":"n","headimgurl":""})"});
  }
  void TearDown() override {
    game.reset();
    std::error_code error;
    fs::remove_all(dir, error);
  }

  void Start() {
    // A short time limit keeps the silent server's case quick; the retry interval is the
    // game's own 5 s.
    game = std::make_unique<e2e::DriverProcess>(
        dir.string(), server.baseUrl(),
        std::vector<std::string>{"--set", "host.wechatIdentity=hostile", "--set",
                                 "httpTimeoutSeconds=3"});
  }
  bool Shows(const std::string& path) {
    const json views = game->Ok("views").at("views");
    for (const auto& [layer, paths] : views.items())
      for (const auto& p : paths)
        if (p == path) return true;
    return false;
  }
  bool ShowsWithin(const std::string& path, int seconds) {
    return game->Send("until view " + path + " " + std::to_string(seconds)).value("ok", false);
  }
  // Whether the unreadable-reply tip shows within `seconds` (tips seen earlier are dropped).
  bool TipWithin(int seconds) {
    for (int s = 0; s < seconds; ++s) {
      game->Ok("wait 1");
      const json tips = game->Ok("tips");  // held: the loop must not outlive the answer
      for (const auto& tip : tips.at("tips"))
        if (tip == kTip) return true;
    }
    return false;
  }
  // Sets the answer and waits until a request has met it.
  void Answer(const std::string& path, e2e::ScriptedServer::Answer answer) {
    const int before = server.Count(path);
    server.Set(path, std::move(answer));
    game->Ok("tips");  // forget the tips of the previous answer
    for (int s = 0; s < 15 && server.Count(path) == before; ++s) game->Ok("wait 1");
    ASSERT_GT(server.Count(path), before) << "no request met the new answer";
  }

  fs::path dir;
  e2e::ScriptedServer server;
  std::unique_ptr<e2e::DriverProcess> game;
};

TEST_F(HostileServerEndToEndTest, EveryBadAnswerToTheBootEndsInANoticeOrATipAndTheGameRecovers) {
  const std::string config = "config/GetGameConfig";
  server.Set(config, {200, "<html>502 Bad Gateway</html>"});
  Start();
  {
    SCOPED_TRACE("garbage");
    EXPECT_TRUE(ShowsWithin(kNoNet, 10));
    game->Ok(std::string("close ") + kNoNet);
  }
  {
    SCOPED_TRACE("no answer for 35 s");
    Answer(config, {200, "", true});
    EXPECT_TRUE(ShowsWithin(kNoNet, 10));  // the time limit of 3 s, then the notice
    game->Ok(std::string("close ") + kNoNet);
  }
  {
    SCOPED_TRACE("the wrong types");
    Answer(config, {200, Envelope(R"({"success":"no","cGrowTime":[1,2]})")});
    EXPECT_TRUE(TipWithin(10));
  }
  {
    SCOPED_TRACE("null data");
    Answer(config, {200, Envelope("null")});
    EXPECT_TRUE(TipWithin(10));
  }
  EXPECT_FALSE(Shows("UI/BASE_UI/MainView"));

  // The server is well again: the boot goes on to the login screen.
  server.Set(config, {200, Envelope(R"({"success":0,"cPrivacyOpen":0})")});
  ASSERT_TRUE(ShowsWithin("UI/BASE_UI/MainView", 15));
  game->Ok("until view UI/TOP_UI_UP/APView 5");
  game->Ok("wait 1");
  game->Ok("tap Canvas/TOP_UI_UP/APView/bg/rightBtn");
  game->Ok("wait 1");

  // The registration answers badly: a tip and the button back, or the notice while it is
  // asked again.
  const std::string reg = "data/Register";
  for (const char* bad : {R"({"UserID":"7","Red":"lots"})", "null"}) {
    SCOPED_TRACE(bad);
    server.Set(reg, {200, Envelope(bad)});
    game->Ok("tips");
    game->Ok(std::string("tap ") + kLogin);
    EXPECT_TRUE(TipWithin(10));
    game->Ok(std::string("until tappable ") + kLogin + " 5");
  }
  // Garbage: the notice while it is sent again, then the button once it has failed for good.
  server.Set(reg, {200, "garbage"});
  game->Ok(std::string("tap ") + kLogin);
  EXPECT_TRUE(ShowsWithin(kNoNet, 10));
  game->Ok("wait 20");  // three re-sends, 5 s apart, and the request has failed for good
  EXPECT_FALSE(Shows("UI/TIP_UI/LoadingView"));
  game->Ok("tap Canvas/TIP_UI/MainViewTipNoNet/bg/close");  // the player puts the notice away
  game->Ok(std::string("until tappable ") + kLogin + " 5");

  server.Set(reg, {200, Envelope(R"({"UserID":"7","TokenID":"tok-7","RewardRedCount":30,)"
                                 R"("ServerTime":"1798000000","LastLoginTime":"1797990000"})")});
  game->Ok(std::string("tap ") + kLogin);
  EXPECT_TRUE(ShowsWithin("UI/TIP_UI/LoadingView", 15));
  EXPECT_FALSE(Shows(kNoNet));  // the answer closed the notice
  EXPECT_EQ(game->Ok("state").at("state").at("userID"), "7");
}

}  // namespace
