/*
 * Drives platform::AdSdk through rewarded videos, banners and interstitials, with engine frames as
 * the clock. A typical test calls Init, uses Script() to choose an outcome such as a failed load
 * or an early close, loads an ad, runs frames until it is ready and shows it. Results come back
 * later through listeners; the fixture's video listener turns them into short texts that Note
 * collects and Take hands over, so their order can be compared as a list. Overlays and banner
 * strips are checked as engine objects found by name.
 */
#include "platform/ads/AdSdk.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/ads/BannerStrip.h"
#include "platform/ads/VideoOverlay.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "support/EngineFixture.h"

namespace {

class AdSdkTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // SetUp runs on the thread that also runs the test body, so this id lets Note tell whether a
    // callback came in on the main thread.
    mainThread = std::this_thread::get_id();
    sdk = std::make_unique<platform::AdSdk>();
    platform::RewardedVideoListener l;
    l.onLoaded = [this](const std::string& p) { Note("loaded:" + p); };
    l.onLoadFailed = [this](const std::string& p, const std::string&, const std::string& m) {
      Note("loadFailed:" + p + ":" + m);
    };
    l.onPlayStart = [this](const platform::AdCallbackInfo& i) {
      Note("start:" + i.placementId + ":" + std::to_string(i.networkFirmId) + ":" +
           i.networkPlacementId);
    };
    l.onPlayEnd = [this](const platform::AdCallbackInfo&) { Note("end"); };
    l.onPlayFailed = [this](const std::string&, const std::string& m,
                            const platform::AdCallbackInfo&) { Note("playFailed:" + m); };
    l.onClicked = [this](const platform::AdCallbackInfo&) { Note("click"); };
    l.onReward = [this](const platform::AdCallbackInfo&) { Note("reward"); };
    l.onClosed = [this](bool rewarded, const platform::AdCallbackInfo&) {
      Note(rewarded ? "closed:rewarded" : "closed:early");
    };
    sdk->SetRewardedVideoListener(l);
  }
  void TearDown() override {
    // The SDK goes first, while the engine it was created in is still up.
    sdk.reset();
    EngineTest::TearDown();
  }
  // Callbacks arrive on another thread while the test reads the list, so both Note and Take hold
  // the mutex.
  void Note(const std::string& e) {
    std::lock_guard lock(m);
    events.push_back(e);
    if (std::this_thread::get_id() == mainThread) onMainThread = true;
  }
  // Leaves an empty list behind, so each expectation sees only what happened since the previous
  // Take.
  std::vector<std::string> Take() {
    std::lock_guard lock(m);
    return std::exchange(events, {});
  }
  // Loads a video for "p1" and lets it arrive.
  void Ready() {
    // Needs Init first, since a load before it is ignored. The final Take throws away the loaded
    // event, so tests that follow start their lists at the show.
    sdk->LoadRewardedVideo("p1");
    Frames(2);
    Take();
  }

  std::unique_ptr<platform::AdSdk> sdk;
  std::mutex m;
  std::vector<std::string> events;
  std::thread::id mainThread;
  bool onMainThread = false;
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
  // Only one instance may exist at a time; a second constructor call throws while the fixture's is
  // alive.
  EXPECT_THROW(platform::AdSdk second, std::logic_error);
}

TEST_F(AdSdkTest, LoadBeforeInitGoesNowhere) {
  sdk->LoadRewardedVideo("p1");
  Frames(3);
  EXPECT_TRUE(Take().empty());
  EXPECT_FALSE(sdk->IsRewardedVideoReady("p1"));
}

TEST_F(AdSdkTest, AWatchedVideoPaysOnceWithItsNetworkAndEveryCallbackOffTheMainThread) {
  sdk->Init("a", "k");
  // With a delay of 2 the video is still loading after one frame and ready after three.
  sdk->Script().loadDelayFrames = 2;
  sdk->Script().videoSeconds = 1;
  sdk->Script().networkFirmId = 28;
  sdk->LoadRewardedVideo("p1");
  EXPECT_EQ(sdk->RewardedVideoStatus("p1"), R"({"isLoading":true,"isReady":false})");
  Frames(1);
  EXPECT_FALSE(sdk->IsRewardedVideoReady("p1"));
  Frames(2);
  EXPECT_TRUE(sdk->IsRewardedVideoReady("p1"));
  EXPECT_EQ(sdk->RewardedVideoStatus("p1"), R"({"isLoading":false,"isReady":true})");
  sdk->ShowRewardedVideo("p1");
  // Showing uses up the loaded video at once, before any frame has run, so another show needs
  // another load.
  EXPECT_FALSE(sdk->IsRewardedVideoReady("p1"));
  Frames(1);
  EXPECT_EQ(Take(), (std::vector<std::string>{"loaded:p1", "start:p1:28:945700001"}));
  EXPECT_TRUE(sdk->videoPlaying());
  EXPECT_TRUE(platform::GameObject::Find(platform::VideoOverlay::kName));
  Frames(40);  // 0.8 s: still playing
  EXPECT_TRUE(Take().empty());
  // At 0.02 s a frame this brings the video to about 1.1 s, past its length of 1 s. The end, the
  // reward and the close then arrive together, in that order.
  Frames(15);
  EXPECT_EQ(Take(), (std::vector<std::string>{"end", "reward", "closed:rewarded"}));
  EXPECT_FALSE(sdk->videoPlaying());
  // The overlay object may outlive the playing state by a frame, so it is looked for one frame
  // later.
  Frames(1);
  EXPECT_FALSE(platform::GameObject::Find(platform::VideoOverlay::kName));
  EXPECT_FALSE(onMainThread);
}

TEST_F(AdSdkTest, ThePlayerClicksAndClosesBeforeTheReward) {
  sdk->Init("a", "k");
  Ready();
  // The script gives two clicks and ClickVideo below a third, hence three in the list. Closing
  // before the end means neither end nor reward is reported.
  sdk->Script().clicksPerVideo = 2;
  sdk->ShowRewardedVideo("p1");
  Frames(2);
  sdk->ClickVideo();
  Frames(1);
  sdk->CloseVideo();
  Frames(1);
  EXPECT_EQ(Take(), (std::vector<std::string>{"start:p1:8:945700001", "click", "click", "click",
                                              "closed:early"}));

  // Closed by the script right after the start, and with the close button left to the player.
  Ready();
  sdk->Script() = {};
  sdk->Script().skipVideo = true;
  sdk->ShowRewardedVideo("p1");
  Frames(3);
  EXPECT_EQ(Take(), (std::vector<std::string>{"start:p1:8:945700001", "closed:early"}));
  Ready();
  // Without this reset skipVideo would still be set and would close the video early.
  sdk->Script() = {};
  sdk->Script().autoClose = false;
  sdk->ShowRewardedVideo("p1");
  // The default video ends within these 1.2 s, but with autoClose off it counts as playing until
  // CloseVideo. The reward already earned is remembered, so the late close still reports rewarded.
  Frames(60);
  EXPECT_EQ(Take(), (std::vector<std::string>{"start:p1:8:945700001", "end", "reward"}));
  EXPECT_TRUE(sdk->videoPlaying());
  sdk->CloseVideo();
  Frames(1);
  EXPECT_EQ(Take(), (std::vector<std::string>{"closed:rewarded"}));
}

TEST_F(AdSdkTest, ScriptedLoadOutcomesAndShowsThatCannotPlay) {
  sdk->Init("a", "k");
  sdk->Script().failLoads = true;
  sdk->LoadRewardedVideo("p1");
  Frames(2);
  EXPECT_EQ(Take(), (std::vector<std::string>{"loadFailed:p1:no fill"}));
  EXPECT_FALSE(sdk->IsRewardedVideoReady("p1"));

  sdk->Script() = {};
  sdk->ShowRewardedVideo("p1");  // nothing ready
  Frames(2);
  EXPECT_EQ(Take(), (std::vector<std::string>{"playFailed:not ready"}));

  Ready();
  // A video is loaded this time, yet the scripted failure gives the same message as a show with
  // nothing ready.
  sdk->Script().failShows = true;
  sdk->ShowRewardedVideo("p1");
  Frames(2);
  EXPECT_EQ(Take(), (std::vector<std::string>{"playFailed:not ready"}));
  EXPECT_FALSE(sdk->videoPlaying());

  sdk->Script() = {};
  sdk->Script().noAnswer = true;
  sdk->LoadRewardedVideo("p2");
  Frames(5);
  EXPECT_TRUE(Take().empty());
  // Calls are counted whatever their outcome: the failed load, the one inside Ready and the
  // unanswered p2.
  EXPECT_EQ(sdk->CountOf("LoadRewardedVideo"), 3u);
}

// Loading the next video from onClosed is a common pattern. It works only if the SDK holds no lock
// of its own that the nested call would wait for while it runs the listener.
TEST_F(AdSdkTest, ACallbackMayCallTheSdkAgain) {
  sdk->Init("a", "k");
  platform::RewardedVideoListener l;
  l.onClosed = [this](bool, const platform::AdCallbackInfo& i) {
    sdk->LoadRewardedVideo(i.placementId);
  };
  sdk->SetRewardedVideoListener(l);
  sdk->LoadRewardedVideo("p1");
  Frames(2);
  sdk->ShowRewardedVideo("p1");
  // Long enough for the default video to play and close and for the load started in onClosed to
  // finish.
  Frames(40);
  EXPECT_TRUE(sdk->IsRewardedVideoReady("p1"));
}

TEST_F(AdSdkTest, BannersLoadWithASizeShowHideComeBackAndAreRemoved) {
  sdk->Init("a", "k");
  std::vector<std::string> seen;
  platform::AdListener l;
  l.onShown = [&](const platform::AdCallbackInfo& i) { seen.push_back("shown:" + i.placementId); };
  l.onClicked = [&](const platform::AdCallbackInfo&) { seen.push_back("click"); };
  sdk->SetBannerListener(l);
  EXPECT_EQ(sdk->BannerStatus("b"), R"({"isLoading":false,"isReady":false})");
  sdk->ShowBanner("b", platform::BannerPosition::Top);  // not loaded: nothing
  sdk->LoadBanner("b", {{"banner_ad_size", "1080x720"}});
  Frames(2);
  EXPECT_EQ(sdk->BannerStatus("b"), R"({"isLoading":false,"isReady":true})");
  EXPECT_EQ(sdk->bannerLoadExtra("b").at("banner_ad_size"), "1080x720");
  sdk->ShowBanner("b", platform::BannerPosition::Top);
  Frames(1);
  EXPECT_EQ(sdk->bannerState("b"), platform::BannerState::Shown);
  EXPECT_EQ(sdk->bannerPosition("b"), platform::BannerPosition::Top);
  sdk->ClickBanner("b");
  Frames(1);
  sdk->HideBanner("b");
  EXPECT_EQ(sdk->bannerState("b"), platform::BannerState::Hidden);
  sdk->ClickBanner("b");  // not on screen
  sdk->ReShowBanner("b");
  Frames(1);
  EXPECT_EQ(sdk->bannerState("b"), platform::BannerState::Shown);
  sdk->RemoveBanner("b");
  EXPECT_EQ(sdk->BannerStatus("b"), R"({"isLoading":false,"isReady":false})");
  sdk->ReShowBanner("b");  // gone: must be loaded again
  Frames(2);
  // Showing again after a hide reports shown a second time. The show before loading, the click
  // while hidden and the re-show after removal leave no entry.
  EXPECT_EQ(seen, (std::vector<std::string>{"shown:b", "click", "shown:b"}));
}

// The strip of a banner on screen: its root and the rect of the tappable strip.
platform::RectTransform* Strip(const std::string& placementId) {
  // Returns null when the root or its child is missing, so a null result stands for a banner that
  // is not on screen. Hiding and removing take the objects away, so look the strip up again after
  // each change and do not keep the pointer.
  platform::GameObject* root =
      platform::GameObject::Find(platform::BannerStrip::NameFor(placementId));
  if (!root) return nullptr;
  platform::Transform* strip = root->transform()->Find("banner");
  return strip ? dynamic_cast<platform::RectTransform*>(strip) : nullptr;
}

TEST_F(AdSdkTest, AShownBannerIsAStripAtItsSideAsTallAsItWasLoadedAndTapsOnItAreClicks) {
  sdk->Init("a", "k");
  std::vector<std::string> seen;
  platform::AdListener l;
  l.onClicked = [&](const platform::AdCallbackInfo& i) {
    seen.push_back("click:" + i.placementId);
  };
  sdk->SetBannerListener(l);
  platform::Screen::SetSize(540, 960);
  // The screen size is shared by all tests, and a failed ASSERT leaves the function early. The
  // destructor restores the size on that path too.
  struct RestoreScreen {
    ~RestoreScreen() { platform::Screen::SetSize(1080, 1920); }
  } restore;
  sdk->LoadBanner("b", {{"banner_ad_size", "1080x720"}});
  Frames(2);
  EXPECT_EQ(Strip("b"), nullptr);  // loaded, not shown
  sdk->ShowBanner("b", platform::BannerPosition::Bottom);
  Frames(1);
  platform::RectTransform* strip = Strip("b");
  ASSERT_NE(strip, nullptr);
  EXPECT_EQ(strip->anchorMin().y, 0.f);         // along the bottom
  EXPECT_FLOAT_EQ(strip->sizeDelta().y, 90.f);  // 60 dp of a 540-pixel-wide phone
  // Invoking the button stands for a tap on the strip; it must reach the banner listener with the
  // placement id, just as ClickBanner does.
  strip->gameObject()->GetComponent<platform::Button>()->onClick.Invoke();
  Frames(1);
  EXPECT_EQ(seen, (std::vector<std::string>{"click:b"}));

  sdk->HideBanner("b");
  Frames(1);
  EXPECT_EQ(Strip("b"), nullptr);
  sdk->ReShowBanner("b");
  Frames(1);
  ASSERT_NE(Strip("b"), nullptr);
  sdk->RemoveBanner("b");
  Frames(1);
  EXPECT_EQ(Strip("b"), nullptr);

  // Shown at the top, with no size given: a standard strip.
  sdk->LoadBanner("t");
  Frames(2);
  sdk->ShowBanner("t", platform::BannerPosition::Top);
  Frames(1);
  ASSERT_NE(Strip("t"), nullptr);
  // An anchor of 1 is the upper edge of the parent, where the strip at the bottom had 0.
  EXPECT_EQ(Strip("t")->anchorMin().y, 1.f);
  EXPECT_FLOAT_EQ(Strip("t")->sizeDelta().y, 84.f);  // 56 dp of a 540-pixel-wide phone
}

TEST(BannerStripHeight, IsAPhoneBannersHeightAtTheScreensWidth) {
  struct Case {
    const char* size;
    int screenWidth, height;
  };
  // 50 to 60 dp of a phone about 360 dp wide, whatever size the banner was loaded with.
  const Case cases[] = {{"1080x720", 1080, 180}, {"1080×720", 540, 90}, {"1080X150", 1080, 150},
                        {"", 1080, 168},         {"wide", 1080, 168},   {"0x50", 1080, 168},
                        {"1080x-5", 1080, 168},  {"1080x720", 720, 120}};
  for (const Case& c : cases)
    EXPECT_EQ(platform::BannerStrip::HeightFor(c.size, c.screenWidth), c.height) << c.size;
}

TEST_F(AdSdkTest, InterstitialsShowWhenReadyAndClose) {
  sdk->Init("a", "k");
  std::vector<std::string> seen;
  platform::AdListener l;
  l.onShown = [&](const platform::AdCallbackInfo& i) { seen.push_back("shown:" + i.placementId); };
  l.onClicked = [&](const platform::AdCallbackInfo&) { seen.push_back("click"); };
  l.onClosed = [&](const platform::AdCallbackInfo&) { seen.push_back("closed"); };
  sdk->SetInterstitialListener(l);
  sdk->ShowInterstitial("i");  // not loaded
  Frames(2);
  EXPECT_TRUE(seen.empty());
  sdk->LoadInterstitial("i", {{"UseRewardedVideoAsInterstitial", "0"}});
  Frames(2);
  EXPECT_TRUE(sdk->IsInterstitialReady("i"));
  sdk->ShowInterstitial("i");
  Frames(1);
  EXPECT_TRUE(sdk->interstitialShowing());
  EXPECT_TRUE(platform::GameObject::Find(platform::VideoOverlay::kInterstitialName));
  sdk->ClickInterstitial();
  // The interstitial closes by itself within these 0.6 s; nothing in the test closes it.
  Frames(30);
  EXPECT_FALSE(sdk->interstitialShowing());
  EXPECT_FALSE(platform::GameObject::Find(platform::VideoOverlay::kInterstitialName));
  EXPECT_EQ(seen, (std::vector<std::string>{"shown:i", "click", "closed"}));
  // A shown interstitial is used up and must be loaded again.
  EXPECT_FALSE(sdk->IsInterstitialReady("i"));
}

}  // namespace
