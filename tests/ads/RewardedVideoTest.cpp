/*
 * Follows a rewarded video from AdMgr::PlayAD to the credited reward. PlayAD either refuses with a
 * tip or fetches a key through RewardVideoFirst, after which the video shows; a video watched to
 * its end is confirmed through RewardVideoCheck, and that reply feeds the caller's callback and,
 * for the common kind, the reward popup. Tests script the check reply and make a video ready
 * before they call PlayAD, then run frames to let the chain finish. The allowance, the cool-down
 * time and the retry budget live in shared singletons, so tests that depend on them set them
 * first.
 */
#include <gtest/gtest.h>

#include "AdsFixture.h"
#include "ads/RewardView.h"
#include "data/EncryptionTools.h"

namespace ads_test {
namespace {

using game::AdMgr;
using game::RewardVideoCheckBack;
using game::sEventType;
using game::VideoRewardCallBackType;

class RewardedVideoTest : public AdsTest {};

TEST_F(RewardedVideoTest, RefusalsComeInOrderWithTheirTips) {
  struct Case {
    int allowance, net;
    bool ready;
    const char* tip;
  };
  // Each case removes the cause of the refusal before it, which exposes the order of the checks:
  // allowance, then network, then a loaded video. The first case also lacks a network, yet gives
  // only the allowance tip.
  const Case cases[] = {
      {0, 0, false, AdMgr::kTipNoAllowance},
      {1, 0, false, AdMgr::kTipNoNetwork},
      {1, 2, false, AdMgr::kTipNotReady},
  };
  for (const Case& c : cases) {
    tips.clear();
    game::Global::Inst()->rewardRedCount = c.allowance;
    game::DeviceInfo::Values v;
    v.internetReachability = c.net;
    game::DeviceInfo::Set(v);
    // Taken before the call, so that only loads caused by this refusal are compared.
    const size_t loads = ads->CountOf("LoadRewardedVideo");
    bool called = false;
    EXPECT_FALSE(AdMgr::PlayAD(sEventType::UIRewardVideo, VideoRewardCallBackType::Common,
                               [&](const RewardVideoCheckBack&) { called = true; }));
    EXPECT_EQ(tips, std::vector<std::string>{c.tip});
    // Only a missing video asks for a new load.
    EXPECT_EQ(ads->CountOf("LoadRewardedVideo"), loads + (c.tip == AdMgr::kTipNotReady ? 1 : 0));
    EXPECT_EQ(ads->CountOf("ShowRewardedVideo"), 0u);
    EXPECT_FALSE(called);
  }
}

TEST_F(RewardedVideoTest, AWatchedVideoIsCheckedByTheServerThenCreditedOnceByThePopup) {
  ScriptCheck(R"({"Red":300,"Exp":5,"Diamond":0,"RewardRedCount":4})");
  VideoReady();
  std::vector<int> seen;
  ASSERT_TRUE(AdMgr::PlayAD(sEventType::RewardGetCows, VideoRewardCallBackType::Common,
                            [&](const RewardVideoCheckBack& b) { seen.push_back(b.Red); }));
  // Enough frames for the key request, the video, the server check and the popup to follow one
  // another.
  Frames(15);

  auto first = Bodies("Game/RewardVideoFirst");
  ASSERT_EQ(first.size(), 1u);
  // One id links both requests: it goes out as adId before the video and comes back as Key in the
  // check.
  const std::string key = game::RewardAd::Inst()->id;
  EXPECT_EQ(first[0]["adId"], key);
  // The hash covers the placement followed by whole seconds: the cast drops the .04, so the text
  // ends in 1700000000.
  EXPECT_EQ(key, game::Encrypt::Md5(kRewardPlacement +
                                    std::to_string(static_cast<int64_t>(1700000000.04))));
  auto checks = Bodies("Game/RewardVideoCheck");
  ASSERT_EQ(checks.size(), 1u);
  EXPECT_EQ(checks[0]["Type"], "RewardGetCows");
  EXPECT_EQ(checks[0]["ADSource"], "tencent");
  EXPECT_EQ(checks[0]["VideoID"], "945700001");
  EXPECT_EQ(checks[0]["Key"], key);
  EXPECT_EQ(checks[0]["skey"], "sk-1");
  EXPECT_EQ(checks[0]["sign"], game::ClientSettings::Get().String("videoSign"));

  // A single element shows that the callback ran once, with the Red of the server's reply.
  EXPECT_EQ(seen, std::vector<int>{300});
  EXPECT_EQ(taskReports, std::vector<std::string>{"20000:1"});
  // The stored callback is released after use, so a later video cannot run it again.
  EXPECT_FALSE(AdMgr::_callBack);
  EXPECT_EQ(Recorded(), std::vector<std::string>{"RewardGetCows"});
  // The allowance now equals the reply's RewardRedCount.
  EXPECT_EQ(game::Global::Inst()->rewardRedCount, 4);
  EXPECT_TRUE(PopupOpen());
  // The callback and the popup both receive this reward, but it is credited once: 300, not 600.
  EXPECT_EQ(game::Global::Inst()->userData.sUserData.Red, 300);
  EXPECT_EQ(game::Global::Inst()->userData.sUserData.Exp, 5);
  // The next video is loaded as soon as this one closed.
  EXPECT_TRUE(ads->IsRewardedVideoReady(kRewardPlacement));
}

TEST_F(RewardedVideoTest, TheAdNetworkNamesTheSource) {
  const std::pair<int, const char*> cases[] = {{8, "tencent"}, {28, "kuaishou"}, {15, "pangle"}};
  // The reply's RewardRedCount becomes the new allowance, so a value above zero keeps the next
  // round from being refused.
  ScriptCheck(R"({"Red":1,"RewardRedCount":4})");
  for (const auto& [network, source] : cases) {
    EXPECT_EQ(game::RewardAd::IDConversion(network), source);
    ads->Script().networkFirmId = network;
    // Three videos play within one test; without this the second would fall inside the cool-down.
    game::AdSdkInit::Inst()->lastGetRewardVideoTime.reset();
    VideoReady();
    ASSERT_TRUE(AdMgr::PlayAD(sEventType::LuckyWheel, VideoRewardCallBackType::LuckyWheel, {}));
    Frames(15);
    // Checks from earlier rounds stay in the list, so the last one belongs to this network.
    EXPECT_EQ(Bodies("Game/RewardVideoCheck").back()["ADSource"], source);
  }
}

TEST_F(RewardedVideoTest, OneClickEventPerVideoWithTheNetworkPlacement) {
  ScriptCheck(R"({"Red":1,"RewardRedCount":4})");
  ads->Script().clicksPerVideo = 2;
  ads->Script().networkPlacementId = "np-77";
  // A longer video is still open when the extra click arrives five frames later. With the two
  // scripted clicks that makes three, of which one may be recorded.
  ads->Script().videoSeconds = 1;
  VideoReady();
  ASSERT_TRUE(AdMgr::PlayAD(sEventType::DailyBonus, VideoRewardCallBackType::DailyBonus, {}));
  Frames(5);
  ads->ClickVideo();
  Frames(60);
  auto records = Bodies("Event/Record");
  int clicks = 0;
  for (const auto& r : records)
    if (r["Type"] == "OnRewardAdClick") {
      ++clicks;
      EXPECT_EQ(r["VideoID"], "np-77");
    }
  EXPECT_EQ(clicks, 1);
}

TEST_F(RewardedVideoTest, LuckyWheelAndDailyBonusVideosOpenNoPopup) {
  ScriptCheck(R"({"Red":0,"QueryData":{"a":3},"RewardRedCount":4})");
  for (auto kind : {VideoRewardCallBackType::LuckyWheel, VideoRewardCallBackType::DailyBonus}) {
    game::AdSdkInit::Inst()->lastGetRewardVideoTime.reset();
    VideoReady();
    // Starts false in each round, so both kinds have to deliver the QueryData themselves.
    bool got = false;
    ASSERT_TRUE(AdMgr::PlayAD(sEventType::LuckyWheel, kind, [&](const RewardVideoCheckBack& b) {
      got = b.QueryData && b.QueryData->At("a") == 3;
    }));
    Frames(15);
    EXPECT_TRUE(got);
    EXPECT_FALSE(PopupOpen());
  }
}

TEST_F(RewardedVideoTest, AVideoClosedEarlyGrantsNothingAndLoadsAgain) {
  ScriptCheck(R"({"Red":300,"RewardRedCount":4})");
  ads->Script().skipVideo = true;
  VideoReady();
  bool called = false;
  ASSERT_TRUE(AdMgr::PlayAD(sEventType::UIRewardVideo, VideoRewardCallBackType::Common,
                            [&](const RewardVideoCheckBack&) { called = true; }));
  Frames(15);
  EXPECT_FALSE(called);
  // The check is not even sent for a video closed early, so the server confirms no reward.
  EXPECT_TRUE(Bodies("Game/RewardVideoCheck").empty());
  EXPECT_FALSE(PopupOpen());
  EXPECT_TRUE(ads->IsRewardedVideoReady(kRewardPlacement));
}

TEST_F(RewardedVideoTest, InsideTheCoolDownTheCallerIsToldNoAndTheWaitIsNotPushedBack) {
  ScriptCheck(R"({"Red":1,"RewardRedCount":4})");
  VideoReady();
  ASSERT_TRUE(AdMgr::PlayAD(sEventType::LuckyWheel, VideoRewardCallBackType::LuckyWheel, {}));
  Frames(15);
  // The cool-down ends somewhere between 20 s, refused here, and 35 s, accepted below. Had the
  // refusal restarted the wait, only 15 s would have passed at the second try and it would be
  // refused too.
  wall.Advance(20);
  EXPECT_FALSE(AdMgr::PlayAD(sEventType::LuckyWheel, VideoRewardCallBackType::LuckyWheel, {}));
  EXPECT_EQ(tips.back(), AdMgr::kTipCoolDown);
  // The refusal comes before the SDK is asked to show anything.
  EXPECT_EQ(ads->CountOf("ShowRewardedVideo"), 1u);
  wall.Advance(15);  // 35 s after the first video: the refusal at 20 s did not restart the wait
  EXPECT_TRUE(AdMgr::PlayAD(sEventType::LuckyWheel, VideoRewardCallBackType::LuckyWheel, {}));
  Frames(3);  // the video shows once its key has come
  EXPECT_EQ(ads->CountOf("ShowRewardedVideo"), 2u);
}

TEST_F(RewardedVideoTest, ACheckLostInTransportGivesTheRetryBudgetBack) {
  game::Global::Inst()->Retry = 2;
  game::HttpManager::Inst()->SetRetry(2);
  net.OnPrefix(platform::HttpMethod::Post, kBase + "Game/RewardVideoCheck")
      .NetworkError("Connection reset");
  VideoReady();
  bool called = false;
  ASSERT_TRUE(AdMgr::PlayAD(sEventType::UIRewardVideo, VideoRewardCallBackType::Common,
                            [&](const RewardVideoCheckBack&) { called = true; }));
  Frames(15);
  EXPECT_EQ(net.RequestsTo(kBase + "Game/RewardVideoCheck").size(), 1u);  // never re-sent
  EXPECT_FALSE(called);
  // Retries are off while the check is outstanding, which is why the lost request is not sent
  // again.
  EXPECT_EQ(game::HttpManager::Inst()->Retry(), -1);
  // Waits beyond the request timeout, when the budget of 2 returns. The count below shows that
  // restoring it does not send the old check.
  Seconds(game::HttpManager::RequestTimeoutSeconds() + 1.5f);
  EXPECT_EQ(game::HttpManager::Inst()->Retry(), 2);
  EXPECT_EQ(net.RequestsTo(kBase + "Game/RewardVideoCheck").size(), 1u);
}

}  // namespace
}  // namespace ads_test
