/*
 * Checks the seven-day sign-in strip and the way it leads on to the lucky wheel. The signed-in day
 * and the spins are written to the user data before the view opens, since the strip is drawn from
 * them. A confirmed video moves the day on and closes the view; without a video nothing moves. The
 * wheel follows only while spins are left.
 */
#include <gtest/gtest.h>

#include "WheelFixture.h"
#include "features/daily/SignInView.h"

namespace wheel_test {
namespace {

using game::SignInItem;
using game::SignInItemViewController;
using game::SignInView;
using game::UIPath;

class SignInTest : public WheelTest {
 protected:
  SignInItemViewController* OpenSignIn(int day, int spins) {
    // The day is the number of days already signed, which makes it the zero-based index of the one
    // to sign next.
    G().userData.cUserData.gSignInDay = day;
    G().userData.sUserData.LuckyWheelCount = spins;
    Open(UIPath::SIGNINVIEW);
    auto* ctrl = ViewOf<game::SignInViewController>(UIPath::SIGNINVIEW);
    return ctrl ? ctrl->items.get() : nullptr;
  }
};

TEST_F(SignInTest, TheStripShowsSignedDaysTheDayToSignAndLockedDays) {
  SignInItemViewController* strip = OpenSignIn(2, 0);
  ASSERT_NE(strip, nullptr);
  for (int i = 0; i < 7; ++i) {
    SignInItem* day = strip->itemArray[i].get();
    ASSERT_NE(day, nullptr);
    EXPECT_EQ(day->dayText->text(), "第" + std::to_string(i + 1) + "天");
    const float scale = day->transform()->localScale().x;
    // With day 2, indexes 0 and 1 are signed, index 2 is enlarged with its state picture
    // transparent, and 3 to 6 are locked.
    if (i < 2) {
      EXPECT_EQ(day->img->sprite(), "YiLingQu") << i;
      EXPECT_FLOAT_EQ(scale, 1);
    } else if (i == 2) {
      EXPECT_FLOAT_EQ(scale, 1.1f);
      EXPECT_FLOAT_EQ(day->img->color().a, 0);
    } else {
      EXPECT_EQ(day->img->sprite(), "Red") << i;
      EXPECT_FLOAT_EQ(scale, 1);
    }
  }
  EXPECT_FLOAT_EQ(strip->rect->localPosition().x, -474);
}

TEST_F(SignInTest, AWatchedVideoSignsTheLastDayWrapsTheCycleAndOpensTheWheel) {
  ScriptCheck(R"({"Red":100,"Exp":0,"Diamond":0,"RewardRedCount":4})");
  VideoReady();
  // Index 6 is the seventh and last day, so signing it takes the counter back to 0 instead of 7.
  // The one spin lets the wheel open afterwards.
  SignInItemViewController* strip = OpenSignIn(6, 1);
  ASSERT_NE(strip, nullptr);
  EXPECT_FLOAT_EQ(strip->itemArray[6]->transform()->localScale().x, 1.1f);
  EXPECT_EQ(strip->itemArray[5]->img->sprite(), "YiLingQu");
  strip->ADFun();
  Frames(20);
  ASSERT_EQ(Bodies("Game/RewardVideoCheck").size(), 1u);
  EXPECT_EQ(G().userData.cUserData.gSignInDay, 0);
  EXPECT_EQ(G().userData.cUserData.todayLogined, 1);
  EXPECT_FALSE(G().userData.cUserData.gSignInTime.empty());
  EXPECT_FALSE(IsShown(UIPath::SIGNINVIEW));
  EXPECT_TRUE(IsShown(UIPath::TURNTABLEVIEW));
}

TEST_F(SignInTest, NoVideoLeavesTheCycleWhereItWas) {
  SignInItemViewController* strip = OpenSignIn(3, 0);
  ASSERT_NE(strip, nullptr);
  // The press must leave both the day and today's mark alone, so the player can still sign once a
  // video is there.
  strip->ADFun();  // no video loaded: refused with a tip
  Frames(10);
  EXPECT_EQ(G().userData.cUserData.gSignInDay, 3);
  EXPECT_EQ(G().userData.cUserData.todayLogined, 0);
  EXPECT_TRUE(IsShown(UIPath::SIGNINVIEW));
}

TEST_F(SignInTest, ClosingLeadsToTheWheelOnlyWithSpinsLeft) {
  // Zero spins has to come first: the wheel opened by the second case is not hidden again and
  // would still be shown.
  for (int spins : {0, 2}) {
    OpenSignIn(0, spins);
    ViewOf<SignInView>(UIPath::SIGNINVIEW)->Close();
    Frames(20);
    EXPECT_FALSE(IsShown(UIPath::SIGNINVIEW)) << spins;
    EXPECT_EQ(IsShown(UIPath::TURNTABLEVIEW), spins > 0);
  }
}

}  // namespace
}  // namespace wheel_test
