#include "platform/ads/AdSdk.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/EngineFixture.h"

namespace {

class AdSdkTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    sdk = std::make_unique<platform::AdSdk>();
    platform::RewardedVideoListener l;
    l.onLoaded = [this](const std::string& p) { events.push_back("loaded:" + p); };
    l.onLoadFailed = [this](const std::string& p, const std::string& e) {
      events.push_back("failed:" + p + ":" + e);
    };
    l.onShown = [this](const std::string& p) { events.push_back("shown:" + p); };
    l.onReward = [this](const std::string& p) { events.push_back("reward:" + p); };
    l.onClosed = [this](const std::string& p) { events.push_back("closed:" + p); };
    sdk->SetRewardedVideoListener(l);
  }
  void TearDown() override {
    sdk.reset();
    EngineTest::TearDown();
  }
  std::unique_ptr<platform::AdSdk> sdk;
  std::vector<std::string> events;
};

TEST_F(AdSdkTest, InitialisationKeepsIdsChannelAndCustomDataPerPlacement) {
  EXPECT_EQ(platform::AdSdk::Current(), sdk.get());
  sdk->SetLogDebug(false);
  sdk->SetChannel("2002");
  sdk->Init("app-1", "key-1");
  EXPECT_TRUE(sdk->initialized());
  EXPECT_FALSE(sdk->logDebug());
  EXPECT_EQ(sdk->appId(), "app-1");
  EXPECT_EQ(sdk->appKey(), "key-1");
  EXPECT_EQ(sdk->channel(), "2002");
  sdk->SetCustomData("p1", {{"quality", "high"}});
  sdk->SetCustomData("p1", {{"riskLevel", "middle"}});  // replaced, not merged
  EXPECT_EQ(sdk->customData("p1"), (platform::AdCustomData{{"riskLevel", "middle"}}));
  EXPECT_TRUE(sdk->customData("other").empty());
  EXPECT_THROW(platform::AdSdk second, std::logic_error);
}

TEST_F(AdSdkTest, LoadBeforeInitGoesNowhere) {
  sdk->LoadRewardedVideo("p1");
  Frames(3);
  EXPECT_TRUE(events.empty());
  EXPECT_FALSE(sdk->IsRewardedVideoReady("p1"));
}

TEST_F(AdSdkTest, LoadAnswersOnALaterFrameAndAShownVideoPaysOnce) {
  sdk->Init("a", "k");
  sdk->Script().loadDelayFrames = 2;
  sdk->LoadRewardedVideo("p1");
  Frames(1);
  EXPECT_FALSE(sdk->IsRewardedVideoReady("p1"));
  Frames(2);
  EXPECT_TRUE(sdk->IsRewardedVideoReady("p1"));
  sdk->ShowRewardedVideo("p1");
  EXPECT_FALSE(sdk->IsRewardedVideoReady("p1"));
  Frames(3);
  EXPECT_EQ(events, (std::vector<std::string>{"loaded:p1", "shown:p1", "reward:p1", "closed:p1"}));
}

TEST_F(AdSdkTest, ScriptedOutcomes) {
  sdk->Init("a", "k");
  sdk->Script().failLoads = true;
  sdk->LoadRewardedVideo("p1");
  Frames(2);
  EXPECT_EQ(events, (std::vector<std::string>{"failed:p1:no fill"}));
  EXPECT_FALSE(sdk->IsRewardedVideoReady("p1"));

  events.clear();
  sdk->Script() = {};
  sdk->Script().skipVideo = true;
  sdk->LoadRewardedVideo("p1");
  Frames(2);
  sdk->ShowRewardedVideo("p1");
  Frames(3);
  EXPECT_EQ(events, (std::vector<std::string>{"loaded:p1", "shown:p1", "closed:p1"}));

  events.clear();
  sdk->ShowRewardedVideo("p1");  // nothing ready any more
  Frames(2);
  EXPECT_EQ(events, (std::vector<std::string>{"failed:p1:not ready"}));

  events.clear();
  sdk->Script().noAnswer = true;
  sdk->LoadRewardedVideo("p1");
  Frames(5);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(sdk->CountOf("LoadRewardedVideo"), 3u);
}

}  // namespace
