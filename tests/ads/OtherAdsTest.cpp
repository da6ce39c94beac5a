/*
 * Exercises the ads that AdSdkInit starts besides a full rewarded-video run: the banner, the
 * delayed interstitial, the full-screen ad and the custom data sent with a reward placement. Setup
 * requests the first ads and runs two frames, so a test begins after that load. Tests then write
 * permissions and rates into Global, call AdSdkInit, advance frames or seconds, and read back what
 * the SDK double counted. Banner and interstitial share one entry call, whose return value is only
 * the banner's offset.
 */
#include <gtest/gtest.h>

#include "AdsFixture.h"

namespace ads_test {
namespace {

using game::AdSdkInit;

class OtherAdsTest : public AdsTest {
 protected:
  void SetUp() override {
    AdsTest::SetUp();
    AdSdkInit::Inst()->LoadFirstAds();
    Frames(2);
  }
  game::UserInfoSheet& Player() { return game::Global::Inst()->userData.sUserData; }
};

TEST_F(OtherAdsTest, CustomDataNamesQualityAndRiskAndIsReplacedNotDuplicated) {
  AdSdkInit::Inst()->SetCustomData(1, 2, std::string("a"), std::string(""), std::nullopt);
  // The same call again must leave the same three entries. The empty second string and the absent
  // third one add no key, while 1 becomes "middle" and 2 becomes "middlehigh".
  AdSdkInit::Inst()->SetCustomData(1, 2, std::string("a"), std::string(""), std::nullopt);
  EXPECT_EQ(ads->customData(kRewardPlacement),
            (platform::AdCustomData{
                {"customfield1", "a"}, {"quality", "middle"}, {"riskLevel", "middlehigh"}}));
  // Values without a name keep their keys with empty text, so at() finds them and does not throw.
  AdSdkInit::Inst()->SetCustomData(5, 9, std::nullopt, std::nullopt, std::nullopt);
  EXPECT_EQ(ads->customData(kRewardPlacement).at("quality"), "");
  EXPECT_EQ(ads->customData(kRewardPlacement).at("riskLevel"), "");
  EXPECT_GE(ads->CountOf("LoadRewardedVideo"), 3u);
}

TEST_F(OtherAdsTest, TheTopBannerRateDecidesThePositionAndTheOffset) {
  // The banner-shown record's reply carries the permissions again.
  net.OnPrefix(platform::HttpMethod::Post, kBase + "Event/Record")
      .Reply(200, Envelope(R"({"BannerStatus":1,"InterStatus":0})"));
  Player().BannerStatus = 1;
  // The two rates settle the draw: 10 gives the top and 720, 0 gives the bottom and -720.
  for (int rate : {10, 0}) {
    game::Global::Inst()->gameConfig.cTopBannerRate = rate;
    // Drops the banner state of the previous rate, which would otherwise carry into this round.
    game::BannerAd::ResetForTests();
    const int32_t offset = AdSdkInit::Inst()->PlayBannerAndInt();
    EXPECT_EQ(offset, rate == 10 ? 720 : -720);
    EXPECT_EQ(ads->bannerPosition(kBannerPlacement),
              rate == 10 ? platform::BannerPosition::Top : platform::BannerPosition::Bottom);
    EXPECT_TRUE(game::Global::Inst()->isHaveBanner);
    Frames(2);
    AdSdkInit::Inst()->HideBanner(AdSdkInit::Inst()->hideCurrent);
    EXPECT_FALSE(game::Global::Inst()->isHaveBanner);
    // The next draw lands on the same side: the banner is only hidden and comes back.
    EXPECT_EQ(ads->bannerState(kBannerPlacement), platform::BannerState::Hidden);
    EXPECT_TRUE(game::BannerAd::Inst()->hasBannerTypeShow[game::BannerHeightType::Long]);
    EXPECT_EQ(AdSdkInit::Inst()->PlayBannerAndInt(), offset);
    EXPECT_EQ(ads->bannerState(kBannerPlacement), platform::BannerState::Shown);
    // Replaces the hidden banner with a newly loaded one before the other rate is tried.
    ads->RemoveBanner(kBannerPlacement);
    ads->LoadBanner(kBannerPlacement);
    Frames(2);
  }
}

TEST_F(OtherAdsTest, NothingBeforeTheGuideIsOverAndInterstitialsFollowTheServer) {
  Player().BannerStatus = 1;
  Player().InterStatus = 1;
  // Both permissions are on, so the task progress of 0 is what holds the ads back.
  game::Global::Inst()->userData.cUserData.gMainTaskProgress = 0;
  EXPECT_EQ(AdSdkInit::Inst()->PlayBannerAndInt(), 0);
  // Two requests, because a single one would show nothing even after the guide.
  AdSdkInit::Inst()->PlayADQuanpin();
  AdSdkInit::Inst()->PlayADQuanpin();
  Seconds(3);
  EXPECT_EQ(ads->CountOf("ShowBannerTop") + ads->CountOf("ShowBannerBottom"), 0u);
  EXPECT_EQ(ads->CountOf("ShowInterstitial"), 0u);

  game::Global::Inst()->userData.cUserData.gMainTaskProgress = 1;
  Player().BannerStatus = 0;
  game::Global::Inst()->gameConfig.cWindow_Delay_UP = 2;
  EXPECT_EQ(AdSdkInit::Inst()->PlayBannerAndInt(), 0);
  // With the delay set to 2, the interstitial is still absent at 0.9 s and has shown once at 1.1
  // s.
  Seconds(0.9f);
  EXPECT_EQ(ads->CountOf("ShowInterstitial"), 0u);
  Seconds(0.2f);
  EXPECT_EQ(ads->CountOf("ShowInterstitial"), 1u);
  Frames(2);
  EXPECT_TRUE(game::InterstitialAd::isInterstitialAdShow);
  EXPECT_EQ(Recorded(), std::vector<std::string>{"OnInterAdShow"});
  ads->ClickInterstitial();
  // A second click on the same interstitial adds no second record.
  ads->ClickInterstitial();
  Seconds(1);
  EXPECT_EQ(Recorded(), (std::vector<std::string>{"OnInterAdShow", "OnInterAdClick"}));
  EXPECT_FALSE(game::InterstitialAd::isInterstitialAdShow);
}

TEST_F(OtherAdsTest, EverySecondFullScreenRequestShows) {
  ads->LoadInterstitial(kFullPlacement);
  Frames(2);
  for (int i = 0; i < 3; ++i) AdSdkInit::Inst()->PlayADQuanpin();
  EXPECT_EQ(ads->CountOf("ShowInterstitial"), 1u);
  // The first request only counts, the second shows the ad, and the third counts again, which
  // leaves 1.
  EXPECT_EQ(game::QuanpinAD::Inst()->count, 1);
  Frames(2);
  EXPECT_FALSE(game::InterstitialAd::isInterstitialAdShow);  // not the interstitial placement
}

}  // namespace
}  // namespace ads_test
