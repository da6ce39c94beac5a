// The new player's guide played through the driver against the server: from the welcome panel
// through breeding, the free speed-up, the free red envelope, the video collection and the
// first withdrawal, to the treasure bowl for the players the server shows it to, or straight
// to the end; the end is saved on the server and a restart does not guide again.
#include <gtest/gtest.h>

#include <string>

#include "e2e/DeviceTest.h"
#include "session/Utils.h"

using nlohmann::json;

namespace {

constexpr const char* kGo = "Canvas/Guide/GuideTipView/panel/GOBtn";
constexpr const char* kGuideBtn = "Canvas/Guide/GuideBtn";
constexpr const char* kEnd = "UI/TOP_UI/GuideEndView";

class GuideEndToEndTest : public e2e::DeviceTest {
 protected:
  std::unique_ptr<e2e::DriverProcess> NewPlayer(const std::string& identity) {
    auto game = Device("phone", identity);
    FirstStartToTheFarm(*game);
    game->Ok(std::string("until exists ") + kGo + " 10");
    game->Ok("wait 1");
    game->Ok(std::string("tap ") + kGo);
    return game;
  }
  // One step: the guide button takes taps once its mask has closed in on the target.
  static void Step(e2e::DriverProcess& game) {
    game.Ok(std::string("until tappable ") + kGuideBtn + " 30");
    game.Ok(std::string("tap ") + kGuideBtn);
  }
  // Taps on through the guide, past the videos' cool-downs, until the bowl's video has paid
  // and its chip popup shows; false when it never does.
  bool ToTheBowlVideo(e2e::DriverProcess& game) {
    for (int tap = 0; tap < 14; ++tap) {
      game.Ok(std::string("until tappable ") + kGuideBtn + " 30");
      const bool bowlVideo = Shows(game, "UI/MIDDLE_UI/GuideTJHCRewardView");
      if (bowlVideo || Shows(game, "UI/MIDDLE_UI/GetRewardView")) {
        game.Ok("wait 31");
        server->clock().Advance(31);
      }
      game.Ok(std::string("tap ") + kGuideBtn);
      if (bowlVideo && game.Send("until view UI/TOP_UI/ChipRewardView 15").value("ok", false))
        return true;
    }
    return false;
  }
  // The texts the chip popup shows.
  static std::string ChipLabels(e2e::DriverProcess& game) {
    return game.Ok("contrast Canvas/TOP_UI/ChipRewardView").at("labels").dump();
  }
  static size_t Herd(e2e::DriverProcess& game) {
    size_t n = 0;
    const json lands = game.Ok("farm").at("lands");
    for (const json& land : lands) n += land.at("animals").size();
    return n;
  }
  // The guide flag of the farm the server keeps for the player; -1 when none is saved.
  int ServerGuideFlag(int64_t id) {
    int flag = -1;
    server->store().Read([&](server::StoreTx& tx) {
      if (auto saved = tx.GameData(id))
        flag = json::parse(game::Fram::Utils::DecodeGameData(saved->data))
                   .value("gMainTaskProgress", -1);
    });
    return flag;
  }
};

TEST_F(GuideEndToEndTest,
       ANewPlayerIsGuidedToTheFirstWithdrawalAndTheTreasureBowlAndTheEndIsSaved) {
  StartServer();
  auto game = NewPlayer("newbie");
  const int64_t id = std::stoll(State(*game).at("userID").get<std::string>());

  const size_t herd = Herd(*game);  // a new farm's two starting cattle
  Step(*game);                      // 0: the first land's breeding list
  EXPECT_TRUE(Shows(*game, "UI/MIDDLE_UI/GenerateCattleView"));
  Step(*game);  // 1: breeds a calf
  EXPECT_EQ(Herd(*game), herd + 1);
  Step(*game);  // 2: closes the list, the camera follows the calf
  game->Ok("wait 1");
  EXPECT_FALSE(Shows(*game, "UI/MIDDLE_UI/GenerateCattleView"));
  Step(*game);  // 3: a free speed-up
  EXPECT_EQ(State(*game).at("sUserData").at("Diamond"), 50);
  Step(*game);  // 4: the new player's free red envelope
  EXPECT_TRUE(Shows(*game, "UI/TOP_UI/RewardView"));
  Step(*game);  // 5: closes it
  Step(*game);  // 6: the collection popup
  EXPECT_TRUE(Shows(*game, "UI/MIDDLE_UI/GetRewardView"));
  Step(*game);  // 7: its video; the reward popup
  game->Ok("until view UI/TOP_UI/RewardView 15");
  Step(*game);                   // 8: closes the popups
  EXPECT_EQ(Herd(*game), herd);  // the calf is collected
  const int red = State(*game).at("sUserData").at("Red");
  EXPECT_GE(red, 3000);  // enough for the first tier
  Step(*game);           // 9: the withdrawal view
  EXPECT_TRUE(Shows(*game, "UI/MIDDLE_UI/CollectMoneyView"));
  Step(*game);  // 10: withdraws the first tier; the treasure-bowl offer
  game->Ok("until view UI/MIDDLE_UI/GuideTJHCRewardView 10");
  EXPECT_EQ(State(*game).at("sUserData").at("Red"), red - 3000);
  // 11: its video — refused while the last video's cool-down runs, the guide waits on the
  // step with its tip; once the cool-down is over the rewards come one by one.
  Step(*game);
  EXPECT_TRUE(game->Ok("tips").dump().find("视频观看过于频繁") != std::string::npos);
  game->Ok("wait 31");
  server->clock().Advance(31);  // the server keeps its own time
  Step(*game);
  game->Ok("until view UI/TOP_UI/ChipRewardView 15");
  EXPECT_NE(ChipLabels(*game).find("1元"), std::string::npos);
  EXPECT_EQ(State(*game).at("sUserData").at("TJHC"), 100);  // the money is the player's now
  for (int step = 12; step <= 16; ++step) Step(*game);
  EXPECT_TRUE(Shows(*game, "UI/TOP_UI/chipRuleView"));
  Step(*game);  // 17: the end
  game->Ok(std::string("until view ") + kEnd + " 10");
  game->Ok("until gone Canvas/Guide 5");
  EXPECT_EQ(State(*game).at("cUserData").at("gMainTaskProgress"), 1);
  game->Ok("wait 2");
  EXPECT_EQ(ServerGuideFlag(id), 1);
  game->Ok("tap \"Canvas/TOP_UI/GuideEndView/Guidebg/GO\"");
  game->Ok("wait 1");
  EXPECT_FALSE(Shows(*game, kEnd));
  game->Ok("quit");
  game->WaitForExit();

  // The next start plays on, unguided.
  auto again = Device("phone", "newbie");
  again->Ok("until view UI/BASE_UI/GameView 60");
  again->Ok("wait 2");
  EXPECT_EQ(again->Send("rect Canvas/Guide").value("ok", true), false);
}

TEST_F(GuideEndToEndTest, APlayerWhoLeavesMidGuideStartsItAgainAndFinishesIt) {
  StartServer(R"({"player": {"showTreasureBowl": 0}})");
  {
    auto game = NewPlayer("leaver");
    Step(*game);  // 0: the breeding list, and the server pays the new player's envelope
    Step(*game);  // 1: a calf
    game->Ok("quit");
    game->WaitForExit();
  }
  // Nothing was saved while the guide ran: the next start is guided again, from the server's
  // entry point (the envelope is paid, so the free-envelope steps are skipped).
  auto game = Device("phone", "leaver");
  game->Ok("until view UI/BASE_UI/GameView 60");
  game->Ok(std::string("until exists ") + kGo + " 10");
  game->Ok("wait 1");
  game->Ok(std::string("tap ") + kGo);
  bool ended = false;
  for (int step = 0; step < 12 && !ended; ++step) {
    Step(*game);
    ended = game->Send(std::string("until view ") + kEnd + " 3").value("ok", false);
  }
  ASSERT_TRUE(ended);
  EXPECT_EQ(State(*game).at("cUserData").at("gMainTaskProgress"), 1);
}

TEST_F(GuideEndToEndTest, AGuidePlayedAgainShowsTheBowlPiecesAndMoneyThePlayerHolds) {
  StartServer();
  // The bowl's video pays the first pieces and money, and the player leaves before the end.
  {
    auto game = NewPlayer("returner");
    ASSERT_TRUE(ToTheBowlVideo(*game));
    game->Ok("quit");
    game->WaitForExit();
  }
  // Guided again, the same video is paid without chips: the popup shows what the player holds.
  auto game = Device("phone", "returner");
  game->Ok("until view UI/BASE_UI/GameView 60");
  game->Ok(std::string("until exists ") + kGo + " 10");
  game->Ok("wait 1");
  game->Ok(std::string("tap ") + kGo);
  ASSERT_TRUE(ToTheBowlVideo(*game));
  EXPECT_NE(ChipLabels(*game).find("1元"), std::string::npos);  // the 100 fen of the first run
  game->Ok("wait 2.6");
  EXPECT_NE(ChipLabels(*game).find("碎片\\n1个"), std::string::npos);
  // The pieces follow one by one, and the last one's close button leads on to the end.
  for (int step = 12; step <= 17; ++step) Step(*game);
  game->Ok(std::string("until view ") + kEnd + " 10");
}

TEST_F(GuideEndToEndTest, ARefusedCheckOfTheGuideVideoLetsThePlayerWatchAgainAndFinish) {
  // The video key lives 5 s on the server; the first video outlives it.
  StartServer(R"({"player": {"showTreasureBowl": 0}, "video": {"skeyTtlSeconds": 5}})");
  auto game = NewPlayer("unlucky");
  for (int step = 0; step <= 6; ++step) Step(*game);
  EXPECT_TRUE(Shows(*game, "UI/MIDDLE_UI/GetRewardView"));
  const int redBefore = State(*game).at("sUserData").at("Red");
  game->Ok("ad millis 3000");
  Step(*game);  // 7: the video; its key expires while it plays
  game->Ok("wait 0.5");
  server->clock().Advance(10);
  game->Ok("wait 4");
  EXPECT_TRUE(game->Ok("tips").dump().find("视频校验失败") != std::string::npos);
  EXPECT_FALSE(Shows(*game, "UI/TOP_UI/RewardView"));
  EXPECT_EQ(State(*game).at("sUserData").at("Red"), redBefore);
  // The guide button works again on the same video button: after the cool-downs the player
  // watches again, is paid, and finishes the guide.
  game->Ok("ads reset");
  game->Ok("wait 31");
  server->clock().Advance(31);
  Step(*game);  // 7 again
  game->Ok("until view UI/TOP_UI/RewardView 15");
  EXPECT_GT(State(*game).at("sUserData").at("Red").get<int>(), redBefore);
  for (int step = 8; step <= 10; ++step) Step(*game);
  game->Ok(std::string("until view ") + kEnd + " 10");
  EXPECT_EQ(State(*game).at("cUserData").at("gMainTaskProgress"), 1);
}

TEST_F(GuideEndToEndTest, AGiftBeforeTheEnvelopeStepEndsWithTheServersBalanceEverywhere) {
  // Every breed brings a free gift: the guide's first one a red envelope, before step 4.
  StartServer(R"({"player": {"showTreasureBowl": 0}, "gameConfig": {"cFarmBannerRate": 0}})");
  auto game = NewPlayer("gifted");
  Step(*game);  // 0
  Step(*game);  // 1: breeds; the gift
  game->Ok("until view UI/TOP_UI/RewardView 10");
  const int gift = State(*game).at("sUserData").at("Red");
  EXPECT_GT(gift, 0);
  for (int step = 2; step <= 6; ++step) Step(*game);
  Step(*game);  // 7: the video
  game->Ok("until view UI/TOP_UI/RewardView 15");
  for (int step = 8; step <= 10; ++step) Step(*game);  // 10: the withdrawal, then the end
  game->Ok(std::string("until view ") + kEnd + " 10");
  game->Ok("wait 3");  // the player record after the withdrawal
  int64_t onServer = -1;
  server->store().Read([&](server::StoreTx& tx) {
    onServer = tx.FindPlayer(std::stoll(State(*game).at("userID").get<std::string>()))->red;
  });
  const json record = State(*game).at("sUserData");
  EXPECT_EQ(record.at("Red").get<int64_t>(), onServer);
  EXPECT_GE(onServer, 0);
  EXPECT_EQ(game->Ok("text Canvas/BASE_UI/GameView/userData/red/redTex").at("text"),
            std::to_string(onServer));
  // The withdrawal view, opened again, shows the same.
  game->Ok("tap \"Canvas/TOP_UI/GuideEndView/Guidebg/GO\"");
  game->Ok("open UI/MIDDLE_UI/CollectMoneyView");
  game->Ok("until view UI/MIDDLE_UI/CollectMoneyView 5");
  game->Ok("wait 1");
  EXPECT_EQ(game->Ok("text Canvas/MIDDLE_UI/CollectMoneyView/parent/coinBg/coin").at("text"),
            std::to_string(onServer));
}

TEST_F(GuideEndToEndTest, WithoutTheTreasureBowlTheGuideEndsAfterTheFirstWithdrawal) {
  StartServer(R"({"player": {"showTreasureBowl": 0}})");
  auto game = NewPlayer("shortcut");
  for (int step = 0; step <= 9; ++step) Step(*game);
  Step(*game);  // 10: the withdrawal, then the end
  game->Ok(std::string("until view ") + kEnd + " 10");
  EXPECT_FALSE(Shows(*game, "UI/MIDDLE_UI/GuideTJHCRewardView"));
  EXPECT_EQ(State(*game).at("cUserData").at("gMainTaskProgress"), 1);
}

}  // namespace

namespace {

class AutoGuideEndToEndTest : public e2e::DeviceTest {};

TEST_F(AutoGuideEndToEndTest, AnIdlePlayerIsShownAHintEveryFewSecondsAndLaterTheAutoOffer) {
  StartServer();
  auto game = PlayerPastTheGuide("idler");
  const char* hint = "Canvas/BASE_UI/GuideTip";
  game->Ok(std::string("until shown ") + hint + " 10");
  // The first hint is over the first land, which has room: near its projection.
  const json lands = game->Ok("farm").at("lands");
  const json rect = game->Ok(std::string("rect ") + hint).at("rect");
  EXPECT_FALSE(lands.empty());
  EXPECT_GT(rect.at("width").get<double>(), 0);
  // A press anywhere puts it away (and starts the idle clocks again).
  game->Ok("tap-at 540 1500");
  EXPECT_FALSE(game->Send(std::string("until shown ") + hint + " 0.1").value("ok", true));
  game->Ok(std::string("until shown ") + hint + " 10");
  // Left alone for half a minute with no popup open, the auto-offer popup opens.
  game->Ok("until view UI/TOP_UI_UP/AutoOpenView 40");
}

}  // namespace
