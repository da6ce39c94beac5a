// The main HUD: its first decisions after the farm is shown, the idle guide's target, the
// rewarded-video button's cycle and the level tip of a newly unlocked land.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/BindResource.h"
#include "data/DataManager.h"
#include "farm/AnimalData.h"
#include "hud/GameView.h"
#include "hud/GameViewController.h"
#include "hud/WelcomeBackStrip.h"
#include "launch/HudViewBindings.h"
#include "platform/engine/Time.h"
#include "session/GameManager.h"
#include "ui/UiGameFixture.h"

using namespace game;

namespace {

class HudTest : public ui_test::UiGameTest {
 protected:
  void SetUp() override {
    RegisterHudViews();
    UiGameTest::SetUp();
    Global* g = Global::Inst();
    g->gameConfig.reward_ad_button_cycletime = 60;
    g->gameConfig.cDailyOpen = 1;
  }
  void GuideOver(bool over) { Global::Inst()->userData.cUserData.gMainTaskProgress = over ? 1 : 0; }
  // Opens the HUD and lets its opening settle.
  GameViewController* OpenHud() {
    ui->ShowBaseView(UIPath::GAMEVIEW);
    Seconds(0.5f);
    return ui->GetViewObject<GameViewController>(UIPath::GAMEVIEW);
  }
  bool Open(const char* path) const { return ui->IsShow(path); }
};

TEST_F(HudTest, TheFirstDecisionsFollowTheTreasureBowlFlagTheGuideAndTheDay) {
  struct Case {
    int chipsShown, todayLogined, luckyWheel;
    bool guideOver;
    const char* opens;  // none: nullptr
  };
  const Case cases[] = {
      {1, 0, 0, true, UIPath::CHIPVIEW},       // the treasure bowl comes first
      {0, 0, 3, true, UIPath::SIGNINVIEW},     // not signed in today
      {0, 1, 2, true, UIPath::TURNTABLEVIEW},  // signed in, spins left
      {0, 1, 0, true, nullptr},                // nothing left to offer
      {0, 0, 3, false, nullptr},               // the guide comes first
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.chipsShown << c.todayLogined << c.luckyWheel << c.guideOver);
    TearDown();
    SetUp();
    UserData& data = Global::Inst()->userData;
    data.sUserData.checkJbpTjhcShowUser = c.chipsShown;
    data.sUserData.LuckyWheelCount = c.luckyWheel;
    data.cUserData.todayLogined = c.todayLogined;
    GuideOver(c.guideOver);
    ASSERT_NE(OpenHud(), nullptr);
    for (const char* path : {UIPath::CHIPVIEW, UIPath::SIGNINVIEW, UIPath::TURNTABLEVIEW})
      EXPECT_EQ(Open(path), c.opens == path) << path;
    // The treasure-bowl buttons follow the server's flag.
    EXPECT_EQ(ui->GetViewObject(UIPath::GAMEVIEW)->FindChild("ChipBtn")->activeSelf(),
              c.chipsShown == 1);
  }
}

TEST_F(HudTest, TheIdleGuidePointsAtTheWheelThenTheDailyRewardThenNowhere) {
  GuideOver(false);
  GameViewController* hud = OpenHud();
  ASSERT_NE(hud, nullptr);
  UserInfoSheet& user = Global::Inst()->userData.sUserData;
  platform::GameObject* view = ui->GetViewObject(UIPath::GAMEVIEW);
  user.LuckyWheelCount = 1;
  EXPECT_EQ(hud->GetBtnTrans(), view->FindChild("TurnTableBtn")->transform()->position());
  user.LuckyWheelCount = 0;
  user.QueryTimes = 2;
  EXPECT_EQ(hud->GetBtnTrans(), view->FindChild("DailyRewardBtn")->transform()->position());
  user.QueryTimes = 0;
  EXPECT_EQ(hud->GetBtnTrans(), (platform::Vector3{9999999, 9999999, 9999999}));
}

TEST_F(HudTest, TheVideoButtonShrinksAwayAfterAVideoAndPopsBackAfterItsCycleThenWiggles) {
  GuideOver(true);
  GameViewController* hud = OpenHud();
  ASSERT_NE(hud, nullptr);
  platform::Transform* button =
      ui->GetViewObject(UIPath::GAMEVIEW)->FindChild("ADRewardBtn")->transform();
  auto scale = [button] { return button->localScale().x; };
  // Past the guide the cycle starts hidden and shows the button after its cycle time.
  EXPECT_FALSE(hud->adButtonShown());
  Seconds(59);
  EXPECT_FALSE(hud->adButtonShown());
  for (int i = 0; i < 100 && !hud->adButtonShown(); ++i) Frames(1);
  ASSERT_TRUE(hud->adButtonShown());
  // It pops in: visible, growing from small to its size.
  Frames(2);
  EXPECT_LT(scale(), 0.8f);
  Seconds(0.5f);
  EXPECT_GT(scale(), 0.95f);
  // Then its attention wiggle: bigger than its size for a while, back to it after 8 seconds.
  float biggest = 0;
  for (int i = 0; i < 100; ++i) {
    Frames(1);
    biggest = std::max(biggest, scale());
  }
  EXPECT_GT(biggest, 1.05f);
  Seconds(8);
  EXPECT_NEAR(scale(), 1.f, 0.02f);

  hud->CallBackFun({});  // a watched video: it shrinks away while still seen, then is gone
  float smallest = 1;
  for (int i = 0; i < 14; ++i) {
    Frames(1);
    EXPECT_TRUE(hud->adButtonShown());
    smallest = std::min(smallest, scale());
  }
  EXPECT_LT(smallest, 0.5f);
  Seconds(0.2f);
  EXPECT_FALSE(hud->adButtonShown());
  Seconds(30);
  EXPECT_FALSE(hud->adButtonShown());
  Seconds(31);
  EXPECT_TRUE(hud->adButtonShown());
}

TEST_F(HudTest, TheLevelTipOfANewLandShowsOnceAndIsRemembered) {
  GuideOver(false);
  ASSERT_NE(OpenHud(), nullptr);
  UserData& data = Global::Inst()->userData;
  data.level = 5;
  data.cUserData.Level_5 = 0;
  auto* view = ui->GetViewObject<GameView>(UIPath::GAMEVIEW);
  ASSERT_NE(view, nullptr);
  view->ShowLevelTip();
  EXPECT_EQ(data.cUserData.Level_5, 1);
  Seconds(1);
  const size_t tips = Layer(UILayer::TIP_UI)->children().size();
  EXPECT_GE(tips, 1u);
  view->ShowLevelTip();  // already shown: nothing more
  Seconds(1);
  EXPECT_EQ(Layer(UILayer::TIP_UI)->children().size(), tips);
}

class WelcomeBackTest : public HudTest {
 protected:
  // A player last seen `awaySeconds` ago with a cow that ripened 60 s after leaving and one
  // that was ripe before.
  WelcomeBackStrip* ReturnAfter(double awaySeconds, bool guideOver = true) {
    GuideOver(guideOver);
    const double now = platform::Time::wallClock();
    DataManager::Inst()->SaveStringValue(WelcomeBackStrip::kLastSeenKey,
                                         std::to_string(static_cast<int64_t>(now - awaySeconds)));
    auto& land = Global::Inst()->userData.cUserData.gLands[0];
    land.animals.clear();
    land.animals.push_back({{}, 10001, static_cast<int64_t>(now - awaySeconds + 60 - kGrow)});
    land.animals.push_back({{}, 10002, static_cast<int64_t>(now - awaySeconds - 10 - kGrow)});
    ui->ShowBaseView(UIPath::GAMEVIEW);
    auto* strip = ui->GetViewObject(UIPath::GAMEVIEW)->GetComponent<WelcomeBackStrip>();
    if (strip) strip->growSecondsOf = [](int32_t) { return kGrow; };
    Seconds(0.1f);
    return strip;
  }
  static constexpr int kGrow = 300;
};

TEST_F(WelcomeBackTest, AReturnAfterAnHourTellsTheTimeAwayAndWhatRipenedThenGoesAfterFiveSeconds) {
  WelcomeBackStrip* strip = ReturnAfter(3900);
  ASSERT_NE(strip, nullptr);
  ASSERT_TRUE(strip->shown());
  EXPECT_EQ(strip->text(), "欢迎回来！你离开了1小时5分钟，其间长大了1头" +
                               AnimalDisplayName(10001) + "，快去收取吧");
  EXPECT_TRUE(ui->IsShow(UIPath::GAMEVIEW)) << "no popup of its own";
  Seconds(4.5f);
  EXPECT_TRUE(strip->shown());
  Seconds(1);
  EXPECT_FALSE(strip->shown());
}

TEST_F(WelcomeBackTest, AShortAbsenceOrTheGuideShowsNothingAndATapPutsItAway) {
  EXPECT_FALSE(ReturnAfter(9 * 60)->shown());
  TearDown();
  SetUp();
  EXPECT_FALSE(ReturnAfter(3600, /*guideOver=*/false)->shown());
  TearDown();
  SetUp();
  WelcomeBackStrip* strip = ReturnAfter(3600);
  ASSERT_TRUE(strip->shown());
  Tap(Layer(UILayer::TIP_UI)->FindChild("WelcomeBack"));
  EXPECT_FALSE(strip->shown());
}

TEST_F(WelcomeBackTest, ComingBackFromTheBackgroundAfterTenMinutesWelcomesThePlayer) {
  WelcomeBackStrip* strip = ReturnAfter(0);
  ASSERT_FALSE(strip->shown());
  engine->SetPaused(true);
  wall.Advance(20 * 60);
  engine->SetPaused(false);
  Seconds(0.1f);
  EXPECT_TRUE(strip->shown());
  EXPECT_NE(strip->text().find("20分钟"), std::string::npos) << strip->text();
}

}  // namespace
