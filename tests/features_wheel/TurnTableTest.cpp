/*
 * Tests the lucky wheel in three layers: the choice of a sector from the server's answer, the
 * turning itself stepped by hand, and the view that joins both to the rewarded video. A confirmed
 * video takes one spin and starts the wheel towards the answer's sector; the reward appears only
 * after the wheel stops. Rotation runs negative, and a spin ends two full turns plus 60 degrees
 * per sector away, give or take the spread. The last tests follow the close button on to the daily
 * reward.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "WheelFixture.h"
#include "platform/ui/Text.h"

namespace wheel_test {
namespace {

using game::RewardVideoCheckBack;
using game::TurnTableObj;
using game::TurnTableView;
using game::UIPath;

RewardVideoCheckBack Answer(int diamond, int red) {
  RewardVideoCheckBack a;
  a.Diamond = diamond;
  a.Red = red;
  return a;
}

TEST(TurnTableSector, FollowsTheAnswersAmounts) {
  struct Case {
    int diamond, red, sector;
  };
  // Diamonds decide first: up to 60 give sector 2, more give 5, whatever the red amount. Without
  // diamonds, red up to 500 gives 3 and more gives 1. The cases sit on both sides of each limit.
  for (const Case& c : {Case{60, 0, 2}, Case{1, 900, 2}, Case{61, 0, 5}, Case{0, 500, 3},
                        Case{0, 0, 3}, Case{0, 501, 1}})
    EXPECT_EQ(game::LuckyWheelSector(Answer(c.diamond, c.red)), c.sector)
        << c.diamond << "/" << c.red;
}

// Runs a wheel frame by frame until it stops (or a minute has passed).
int SpinToStop(TurnTableObj& wheel, float dt = 0.02f) {
  int frames = 0;
  while (wheel.CurState() != TurnTableObj::State::None && frames < 3000) {
    wheel.Rotate(dt);
    ++frames;
  }
  // Callers take 3000 as a wheel that never stopped: 3000 steps of 0.02 seconds make the minute.
  return frames;
}

TEST(TurnTableObjSpin, EndsTwoTurnsPlusTheSectorWithinTheSpreadAndReportsOnce) {
  // Repeated because the end may fall anywhere within the spread, so a single run would say little
  // about its limits.
  for (int run = 0; run < 20; ++run) {
    game::TurnTable wheel;
    int finished = 0;
    RewardVideoCheckBack seen;
    // Answer and callback are in place before the start, and the callback must hand back this same
    // answer.
    wheel.rewardVideoCheckBackData = Answer(50, 0);
    wheel.CompleteFun = [&](const RewardVideoCheckBack& a) {
      ++finished;
      seen = a;
    };
    wheel.StartMove(2, 6, 20);
    EXPECT_EQ(wheel.turnTable.CurState(), TurnTableObj::State::Start);
    wheel.turnTable.Rotate(1.0f);
    EXPECT_EQ(wheel.turnTable.CurState(), TurnTableObj::State::Start);  // stop step not due
    wheel.turnTable.Rotate(1.0f);
    EXPECT_EQ(wheel.turnTable.CurState(), TurnTableObj::State::Prepared);
    // The end is read once the wheel is Prepared. Sector 2 of 6 is 120 degrees, so with two turns
    // and a spread of 20 it lies between -860 and -820.
    const float end = wheel.turnTable.EndAngle();
    EXPECT_GE(end, -(720.0f + 120 + 20));
    EXPECT_LE(end, -(720.0f + 120 - 20));
    // A second start while turning is ignored and adds no second report.
    wheel.StartMove(5, 6, 20);
    const int frames = SpinToStop(wheel.turnTable);
    ASSERT_LT(frames, 3000);
    // The wheel stops within one degree of the end read earlier. Had the second start counted,
    // sector 5 would have put it near -1020.
    EXPECT_LE(std::fabs(wheel.turnTable.Rotation() - end), 1.0f);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(seen.Diamond, 50);
    // A step after the stop must not report again, or the reward would be given twice.
    wheel.turnTable.Rotate(0.02f);
    EXPECT_EQ(finished, 1);
  }
}

TEST(TurnTableObjSpin, KeepsTurningForTheMinimumTimeBeforeSlowingDown) {
  TurnTableObj wheel;
  // No spread, so the end is exact: 720 + 1 × 60 = 780 degrees, negative.
  wheel.OnStart(1, 6, 0);
  float t = 0;
  // The ten-second limit only keeps a wheel that never slows from hanging the test.
  while (wheel.CurState() != TurnTableObj::State::End && t < 10) {
    wheel.Rotate(0.02f);
    t += 0.02f;
  }
  EXPECT_GT(t, TurnTableObj::MinTimeConst);
  EXPECT_LT(t, TurnTableObj::MinTimeConst + 0.1f);
  EXPECT_FLOAT_EQ(wheel.EndAngle(), -780.0f);
  // Resetting must work in the middle of a spin too: the wheel is still slowing down here.
  wheel.ResetRotate();
  EXPECT_EQ(wheel.CurState(), TurnTableObj::State::None);
  EXPECT_FLOAT_EQ(wheel.Rotation(), 0);
}

class TurnTableViewTest : public WheelTest {
 protected:
  TurnTableView* OpenWheel(int spins) {
    G().userData.sUserData.LuckyWheelCount = spins;
    Open(UIPath::TURNTABLEVIEW);
    return ViewOf<TurnTableView>(UIPath::TURNTABLEVIEW);
  }
  void SpinDown(TurnTableView* view) {
    // Runs whole game frames instead of stepping the wheel, so the view takes part as it does in
    // play. The count bounds the wait if the wheel never stops.
    for (int i = 0; i < 2000 && view->turnTable->turnTable.CurState() != TurnTableObj::State::None;
         ++i)
      Frames(1);
  }
};

TEST_F(TurnTableViewTest, AConfirmedVideoSpinsOnceAndShowsTheReward) {
  ScriptCheck(R"({"Red":300,"Exp":0,"Diamond":0,"RewardRedCount":4})");
  VideoReady();
  TurnTableView* view = OpenWheel(2);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->luckyWheelTimes->text(), "今日剩余次数: 2");
  view->RotateFunction();
  // Long enough for the video check to be answered, but not for the spin to end, so the checks
  // below see the wheel turning.
  Frames(15);
  ASSERT_EQ(Bodies("Game/RewardVideoCheck").size(), 1u);
  // The spin is taken when the video is confirmed, not when the wheel stops.
  EXPECT_EQ(G().userData.sUserData.LuckyWheelCount, 1);
  EXPECT_EQ(view->luckyWheelTimes->text(), "今日剩余次数: 1");
  EXPECT_NE(view->turnTable->turnTable.CurState(), TurnTableObj::State::None);
  // Closing is held back while the wheel turns, so the view cannot go away before the reward is
  // shown.
  EXPECT_FALSE(view->closeBtn->interactable());
  EXPECT_FALSE(PopupOpen());
  // Pressing again while it turns plays no second video.
  const size_t shows = ads->CountOf("ShowRewardedVideo");
  view->RotateFunction();
  EXPECT_EQ(ads->CountOf("ShowRewardedVideo"), shows);
  SpinDown(view);
  Frames(20);
  EXPECT_TRUE(PopupOpen());
  EXPECT_TRUE(view->closeBtn->interactable());
  // 300 red envelopes: sector 3 of 6.
  EXPECT_LE(std::fabs(view->turnTable->turnTable.Rotation() + 720 + 180), 21.0f);
}

TEST_F(TurnTableViewTest, NoSpinsLeftDisablesTheButtonAndPlaysNothing) {
  // A video is available, so having no spins is the only thing that can keep it from playing.
  VideoReady();
  TurnTableView* view = OpenWheel(0);
  ASSERT_NE(view, nullptr);
  EXPECT_FALSE(view->rotateBtn->interactable());
  // Called past the disabled button: the function itself has to refuse.
  view->RotateFunction();
  Frames(10);
  EXPECT_EQ(ads->CountOf("ShowRewardedVideo"), 0u);
  EXPECT_EQ(G().userData.sUserData.LuckyWheelCount, 0);
}

TEST_F(TurnTableViewTest, TheLastSpinDisablesTheButton) {
  TurnTableView* view = OpenWheel(1);
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(view->rotateBtn->interactable());
  // Hands in the answer without a video. 61 diamonds is just over the limit, so the wheel heads
  // for sector 5.
  view->RewardVideoCheckBackFun(Answer(61, 0));
  EXPECT_EQ(G().userData.sUserData.LuckyWheelCount, 0);
  EXPECT_FALSE(view->rotateBtn->interactable());
  SpinDown(view);
  // Two turns plus 5 × 60 is 1020 degrees. The allowed 21 is the spread of 20 plus the one degree
  // within which the wheel stops.
  EXPECT_LE(std::fabs(view->turnTable->turnTable.Rotation() + 720 + 300), 21.0f);
}

TEST_F(TurnTableViewTest, ClosingLeadsToTheDailyRewardOncePerRun) {
  TurnTableView* view = OpenWheel(1);
  ASSERT_NE(view, nullptr);
  // The flag lives on a singleton, so it is cleared to make the next press the first of the run.
  game::GameManager::Inst()->isOpen = false;
  G().userData.sUserData.QueryTimes = 1;
  G().gameConfig.cDailyOpen = 0;  // daily rewards off: the first press leaves the wheel open
  view->Close();
  Frames(20);
  EXPECT_TRUE(IsShown(UIPath::TURNTABLEVIEW));
  // The first press is used up even though no daily reward opened, which is why the second one
  // simply closes the wheel.
  EXPECT_TRUE(game::GameManager::Inst()->isOpen);
  view->Close();
  Frames(20);
  EXPECT_FALSE(IsShown(UIPath::TURNTABLEVIEW));
}

TEST_F(TurnTableViewTest, ClosingWithDailyRewardsOnOpensTheDailyRewardInItsPlace) {
  TurnTableView* view = OpenWheel(1);
  ASSERT_NE(view, nullptr);
  game::GameManager::Inst()->isOpen = false;
  G().userData.sUserData.QueryTimes = 1;
  // Same start as the test before except for this switch, so it alone makes the first press lead
  // to the daily reward.
  G().gameConfig.cDailyOpen = 1;
  view->Close();
  Frames(20);
  EXPECT_TRUE(IsShown(UIPath::DAILYREWARDVIEW));
  EXPECT_FALSE(IsShown(UIPath::TURNTABLEVIEW));
}

}  // namespace
}  // namespace wheel_test
