// The collection popup of a ripe animal: its two ways of collecting, the refusal for a growing
// animal, and its place above a banner.
#include <gtest/gtest.h>

#include "farm/select/GetRewardView.h"
#include "farm_select/FarmSelectFixture.h"

namespace farm_select_test {
namespace {

using game::EventMsgID;
using game::sEventType;

// Each test makes an animal with the fixture, opens the collection popup over it and taps the
// popup's buttons. The taps end up in the fixture's list of recorded calls, which the tests read
// by name. Nothing answers such a call by itself: a test plays the server or the finished video by
// running the recorded `done`, so the state before and after the grant can be checked separately.
// The last two tests follow the panel's position with and without a banner instead.
class GetRewardViewTest : public FarmSelectTest {
 protected:
  void SetUp() override {
    FarmSelectTest::SetUp();
    game::MessageManager::Inst()->AddListener(EventMsgID::EVENT_GAME_REFRETASKDATA,
                                              game::MsgCallback([this](const game::MsgArgs& a) {
                                                taskRefresh.push_back(game::ArgAs<int>(a, 0));
                                              }));
  }
  game::GetRewardView* Open(game::AnimalsBase* cow) {
    // The popup learns its animal from the message sent along with the opening, whose argument is
    // the animal's transform, not the animal itself.
    ui->ShowViewWithListener(game::UILayer::MIDDLE_UI, game::UIPath::GETREWARDVIEW,
                             EventMsgID::EVENT_GAME_SHOWCLICKANIMALNIEW, {cow->transform()});
    Seconds(1);
    return ui->GetViewObject<game::GetRewardView>(game::UIPath::GETREWARDVIEW);
  }
  platform::GameObject* Part(const char* path) {
    // The path starts below the popup's root object, so the popup must have been opened first: the
    // looked-up object is used without a null check.
    return ui->GetViewObject(game::UIPath::GETREWARDVIEW)->FindChild(path);
  }

  std::vector<int> taskRefresh;
};

TEST_F(GetRewardViewTest, CollectingDirectlyAsksForTheRedEnvelopeAndCollectsWhenGranted) {
  game::AnimalsBase* cow = MakeCow(60, 60);
  // Collecting destroys the animal, after which the raw `cow` pointer must not be followed. The
  // Ref is taken beforehand because it turns false when its object is gone.
  platform::Ref<platform::GameObject> cowObj(cow->gameObject());
  game::GetRewardView* popup = Open(cow);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->animalsBase.get(), cow);

  Tap(Part("bg/normalRewardBtn"));
  Tap(Part("bg/normalRewardBtn"));  // one animal, one request
  auto asked = Calls("red");
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].type, sEventType::CommonGetCows);
  EXPECT_TRUE(asked[0].isSend);
  EXPECT_EQ(Calls("fullscreen").size(), 1u);
  EXPECT_TRUE(cowObj);  // nothing is collected before the server grants it

  // This plays the server's grant. Until it runs, the request is pending and the animal stands.
  asked[0].done();
  Seconds(1);
  EXPECT_FALSE(cowObj);
  auto reported = Calls("task");
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_EQ(reported[0].key, "10004");
  EXPECT_EQ(reported[0].num, 1);
  EXPECT_EQ(taskRefresh, std::vector<int>{10004});
  EXPECT_FALSE(ui->IsShow(game::UIPath::GETREWARDVIEW));
  // The popup object outlives its hiding, so it can still be asked whether it has let go of the
  // animal.
  EXPECT_EQ(popup->animalsBase.get(), nullptr);
}

TEST_F(GetRewardViewTest, CollectingAfterAVideoCollectsOnTheConfirmedReward) {
  game::AnimalsBase* cow = MakeCow(60, 60);
  platform::Ref<platform::GameObject> cowObj(cow->gameObject());
  Open(cow);
  Tap(Part("bg/adRewardBtn"));
  auto videos = Calls("video");
  ASSERT_EQ(videos.size(), 1u);
  EXPECT_EQ(videos[0].type, sEventType::RewardGetCows);
  EXPECT_TRUE(Calls("red").empty());
  EXPECT_TRUE(cowObj);

  videos[0].done();
  Seconds(1);
  EXPECT_FALSE(cowObj);
  EXPECT_FALSE(ui->IsShow(game::UIPath::GETREWARDVIEW));
}

TEST_F(GetRewardViewTest, AVideoThatIsNotShownLeavesTheButtonsWorking) {
  videoReady = false;
  Open(MakeCow(60, 60));
  Tap(Part("bg/adRewardBtn"));
  // The request lock of the first test must not remain after a video that did not play, so this
  // second button still has to send its request.
  Tap(Part("bg/normalRewardBtn"));
  EXPECT_EQ(Calls("video").size(), 1u);
  EXPECT_EQ(Calls("red").size(), 1u);
}

TEST_F(GetRewardViewTest, AGrowingAnimalIsNotCollected) {
  game::AnimalsBase* cow = MakeCow(60, 10);
  platform::Ref<platform::GameObject> cowObj(cow->gameObject());
  Open(cow);
  Tap(Part("bg/normalRewardBtn"));
  // The request goes out even for an animal with 10 of its 60 seconds grown; the refusal comes
  // only when the grant arrives. `at(0)` throws if no request was recorded.
  Calls("red").at(0).done();
  Seconds(1);
  EXPECT_TRUE(cowObj);
  EXPECT_EQ(tips, std::vector<std::string>{"不可收取，牛牛还未长大"});
  EXPECT_TRUE(Calls("task").empty());
  EXPECT_FALSE(ui->IsShow(game::UIPath::GETREWARDVIEW));
}

TEST_F(GetRewardViewTest, TheCloseButtonCollectsNothing) {
  game::AnimalsBase* cow = MakeCow(60, 60);
  platform::Ref<platform::GameObject> cowObj(cow->gameObject());
  Open(cow);
  Tap(Part("bg/close"));
  Seconds(1);
  EXPECT_FALSE(ui->IsShow(game::UIPath::GETREWARDVIEW));
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(cowObj);
}

TEST_F(GetRewardViewTest, SitsAboveABannerAndGoesBackWhenHidden) {
  game::Global::Inst()->isHaveBanner = true;
  bannerHeight = 181;
  game::GetRewardView* popup = Open(MakeCow(60, 60));
  // Half of 181 in whole numbers is 90, hence -90. The odd height matters: a fractional half would
  // give -90.5 and fail.
  EXPECT_FLOAT_EQ(popup->bg->localPosition().y, -90);
  EXPECT_FLOAT_EQ(popup->bg->localPosition().x, 0);

  Tap(Part("bg/close"));
  EXPECT_EQ(Calls("hideBanner").size(), 1u);
  Seconds(1);
  EXPECT_FLOAT_EQ(popup->bg->localPosition().y, 140);
}

TEST_F(GetRewardViewTest, WithoutABannerThePanelKeepsItsPlace) {
  // The height alone is set, without `isHaveBanner`, to show that the flag decides whether the
  // panel moves.
  bannerHeight = 181;
  game::GetRewardView* popup = Open(MakeCow(60, 60));
  EXPECT_FLOAT_EQ(popup->bg->localPosition().y, 140);
  Tap(Part("bg/close"));
  EXPECT_TRUE(Calls("hideBanner").empty());
}

}  // namespace
}  // namespace farm_select_test
