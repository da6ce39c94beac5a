// The automatic bonus popup of the idle guide and the ad-tips popup after a video reward.
#include <gtest/gtest.h>

#include "BonusFixture.h"
#include "platform/engine/Engine.h"
#include "platform/ui/ScrollRect.h"

namespace bonus_test {
namespace {

using game::RewardType;
using game::RewardVideoCheckBack;
using game::TextMap;

// ---- the automatic bonus popup ----------------------------------------------------------------

class AutoOpenTest : public BonusTest {
 protected:
  // The wait lets the show animation finish, so that a tap lands on the button in its final place.
  void OpenAuto() {
    game::GameViewTool::Inst()->ShowAutoView();
    Seconds(0.4f);
  }
};

TEST_F(AutoOpenTest, ItsButtonAsksForTheAutoPopUpVideoAndTheGrantHidesIt) {
  // Also makes a video ready and clears the cool-down, so the tap below is not refused.
  ScriptVideoReward(R"({"Red":260,"RewardRedCount":20})");
  OpenAuto();
  ASSERT_TRUE(Open(UIPath::AUTOOPENVIEW));
  Tap(UIPath::AUTOOPENVIEW, "bg/ADBtn");
  Seconds(0.6f);
  EXPECT_EQ(CheckedEvents(), std::vector<std::string>{"AutoPopUpWin"});
  EXPECT_FALSE(Open(UIPath::AUTOOPENVIEW));
  EXPECT_TRUE(PopupOpen());
  EXPECT_EQ(Player().Red, 260);
  EXPECT_EQ(game::QuanpinAD::Inst()->count, 0) << "no full-screen ad after a video";
}

TEST_F(AutoOpenTest, ClosingAsksForAFullScreenAdEverySecondTime) {
  ads->LoadInterstitial(ads_test::kFullPlacement);
  Frames(2);
  // The counter survives between openings: the first close only counts, the second shows the ad,
  // and the third counts again, so the total runs 0, 1, 1.
  for (int i = 1; i <= 3; ++i) {
    OpenAuto();
    Tap(UIPath::AUTOOPENVIEW, "bg/close");
    Seconds(0.3f);
    EXPECT_FALSE(Open(UIPath::AUTOOPENVIEW));
    EXPECT_EQ(ads->CountOf("ShowInterstitial"), i >= 2 ? 1u : 0u) << "close " << i;
    Frames(2);
  }
  EXPECT_EQ(ads->CountOf("ShowRewardedVideo"), 0u);
}

TEST_F(AutoOpenTest, WithTheAllowanceUsedUpTheVideoFlowHidesThePopup) {
  // A used-up allowance is the one refusal here that also hides the popup; a video that is not
  // ready leaves it open, as the next test shows.
  game::Global::Inst()->rewardRedCount = 0;
  OpenAuto();
  Tap(UIPath::AUTOOPENVIEW, "bg/ADBtn");
  Seconds(0.3f);
  EXPECT_FALSE(Open(UIPath::AUTOOPENVIEW));
  EXPECT_EQ(tips, std::vector<std::string>{game::AdMgr::kTipNoAllowance});
}

TEST_F(AutoOpenTest, ARefusedVideoLeavesItOpen) {
  OpenAuto();
  Tap(UIPath::AUTOOPENVIEW, "bg/ADBtn");  // no video loaded
  Seconds(0.3f);
  EXPECT_TRUE(Open(UIPath::AUTOOPENVIEW));
  EXPECT_EQ(tips, std::vector<std::string>{game::AdMgr::kTipNotReady});
}

// ---- the ad-tips popup --------------------------------------------------------------------

class TipsClickAdTest : public BonusTest {
 protected:
  // A video reward whose popup brings the server's message, shown and then put away.
  void RewardWithMessage(TextMap<std::string> texts) {
    RewardVideoCheckBack reward;
    reward.Red = 50;
    reward.popUpContent = std::move(texts);
    game::ShowRewardPopup(reward, RewardType::VideoRewardData);
    Seconds(0.5f);
    // Hiding the reward popup is what opens the message, so it has to be shown first and then put
    // away. The waits let each animation run.
    ui()->HideView(UIPath::REWARDVIEW);
    Seconds(0.5f);
  }
  std::string Text(const char* child) {
    platform::GameObject* node = Node(UIPath::TIPSCLICKADVIEW, child);
    auto* t = node ? node->GetComponent<platform::Text>() : nullptr;
    return t ? t->text() : "<none>";
  }
  // Reads only the request to quit; the engine keeps running, so a test can go on checking views
  // after it.
  bool Quitting() { return platform::Engine::Current()->quitRequested(); }
};

TEST_F(TipsClickAdTest, TheRewardPopupOpensItWithTheServersTextsAndItsButtonClosesIt) {
  RewardWithMessage(TextMap<std::string>{
      {"title", "温馨提示"}, {"content", "今日视频已看完"}, {"button", "知道了"}, {"isExit", "0"}});
  ASSERT_TRUE(Open(UIPath::TIPSCLICKADVIEW));
  EXPECT_EQ(Text("bg/title"), "温馨提示");
  EXPECT_EQ(Text("bg/ScrollView/Viewport/content"), "今日视频已看完");
  EXPECT_EQ(Text("bg/rightBtn/btnTex"), "知道了");
  auto* view = View<game::TipsClickAdView>(UIPath::TIPSCLICKADVIEW);
  EXPECT_EQ(view->isExit, 0);
  // Views can still open and close, unlike with an isExit of 1.
  EXPECT_TRUE(ui()->ison);
  EXPECT_FALSE(game::Global::Inst()->sss) << "the reward is not seen while the message is open";

  Tap(UIPath::TIPSCLICKADVIEW, "bg/rightBtn");
  Seconds(0.3f);
  EXPECT_FALSE(Open(UIPath::TIPSCLICKADVIEW));
  EXPECT_TRUE(game::Global::Inst()->sss);
  EXPECT_FALSE(Quitting());
}

TEST_F(TipsClickAdTest, WithIsExitOneTheGameIsBlockedAndTheButtonQuits) {
  RewardWithMessage(TextMap<std::string>{
      {"title", "账号异常"}, {"content", "请联系客服"}, {"button", "退出"}, {"isExit", "1"}});
  ASSERT_TRUE(Open(UIPath::TIPSCLICKADVIEW));
  EXPECT_EQ(View<game::TipsClickAdView>(UIPath::TIPSCLICKADVIEW)->isExit, 1);
  EXPECT_FALSE(ui()->ison) << "no view opens or closes any more";
  // Tries to open another view to prove the block, as the flag alone would not show that requests
  // are ignored.
  ui()->ShowMidView(UIPath::ADDDIAMONDVIEW);
  Seconds(0.3f);
  EXPECT_FALSE(Open(UIPath::ADDDIAMONDVIEW));

  EXPECT_FALSE(Quitting());
  Tap(UIPath::TIPSCLICKADVIEW, "bg/rightBtn");
  EXPECT_TRUE(Quitting());
  // With isExit 1 the button asks to quit but does not close the message, so sss stays false as
  // well.
  EXPECT_TRUE(Open(UIPath::TIPSCLICKADVIEW));
  EXPECT_FALSE(game::Global::Inst()->sss);
}

TEST_F(TipsClickAdTest, TheDailyRewardsMessageAndMissingTextsUseTheDefaults) {
  // The message is opened directly here, not by the reward popup, so the flag is lowered by hand.
  // The fixture sets it to true, and the last check would otherwise pass even if closing did
  // nothing.
  game::Global::Inst()->sss = false;
  ui()->ShowViewWithListener(UIPath::TIPSCLICKADVIEW, game::EventMsgID::EVENT_Tips,
                             {TextMap<std::string>{{"content", "明天再来"}, {"isExit", "2"}}});
  Seconds(0.4f);
  ASSERT_TRUE(Open(UIPath::TIPSCLICKADVIEW));
  EXPECT_EQ(Text("bg/title"), "");
  EXPECT_EQ(Text("bg/ScrollView/Viewport/content"), "明天再来");
  EXPECT_EQ(Text("bg/rightBtn/btnTex"), game::TipsClickAdView::kDefaultButton);
  // The parsed 2 is kept as it is but blocks nothing: views still work and the button closes the
  // message, as with 0.
  EXPECT_EQ(View<game::TipsClickAdView>(UIPath::TIPSCLICKADVIEW)->isExit, 2);
  EXPECT_TRUE(ui()->ison);
  Tap(UIPath::TIPSCLICKADVIEW, "bg/rightBtn");
  Seconds(0.3f);
  EXPECT_FALSE(Open(UIPath::TIPSCLICKADVIEW));
  EXPECT_TRUE(game::Global::Inst()->sss);
}

TEST_F(TipsClickAdTest, ALongMessageScrollsInsideItsBox) {
  std::string text;
  // Forty copies of a 13-character phrase make 520 characters, enough to outgrow the box.
  for (int i = 0; i < 40; ++i) text += "这是一段很长的服务器消息，";
  ui()->ShowViewWithListener(UIPath::TIPSCLICKADVIEW, game::EventMsgID::EVENT_Tips,
                             {TextMap<std::string>{{"title", "t"}, {"content", text}}});
  Seconds(0.4f);
  platform::RectTransform* content =
      Rect(UIPath::TIPSCLICKADVIEW, "bg/ScrollView/Viewport/content");
  platform::RectTransform* viewport = Rect(UIPath::TIPSCLICKADVIEW, "bg/ScrollView/Viewport");
  // The content grows with its text while the viewport keeps its size; the ScrollRect checked
  // below makes the overflow reachable.
  EXPECT_GT(content->rect().height, viewport->rect().height) << "the text is taller than its box";
  EXPECT_NE(Node(UIPath::TIPSCLICKADVIEW, "bg/ScrollView")->GetComponent<platform::ScrollRect>(),
            nullptr);
}

// Text that is not entirely a number counts as 0, so a malformed isExit from the server gives a
// message that can be closed, not one that blocks the game.
TEST(ParseIsExit, AWholeDecimalIntegerElseZero) {
  EXPECT_EQ(game::ParseIsExit("1"), 1);
  // Spaces are not trimmed, so this is not read as 1.
  EXPECT_EQ(game::ParseIsExit(" 1 "), 0);
  EXPECT_EQ(game::ParseIsExit("+1"), 0);
  // A leading minus is accepted although a leading plus is not.
  EXPECT_EQ(game::ParseIsExit("-3"), -3);
  EXPECT_EQ(game::ParseIsExit("0"), 0);
  EXPECT_EQ(game::ParseIsExit(""), 0);
  // Digits followed by anything else are rejected whole; the leading 1 is not used.
  EXPECT_EQ(game::ParseIsExit("1a"), 0);
  EXPECT_EQ(game::ParseIsExit("yes"), 0);
}

}  // namespace
}  // namespace bonus_test
