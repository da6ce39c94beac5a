// The launch sequence: settings into Global, the channel ids from the host and the ad SDK's
// start with the channel, the build kind, the advertising id from the host, and the rule for
// handing the server's channel to the ad SDK; every view path bound to its classes.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/AudioManager.h"
#include "launch/ViewBindings.h"
#include "net/PhoneConfig.h"
#include "platform/engine/Application.h"
#include "platform/engine/Scene.h"
#include "startup/BootFixture.h"
#include "startup/boot/GameInit.h"
#include "ui/BindUtil.h"
#include "ui/SkeletonView.h"
#include "ui/ViewTable.h"

using namespace game;

namespace boot_test {
namespace {

using LaunchTest = BootTest;

TEST_F(LaunchTest, SettingsReachGlobalAndTheStoredSwitchesDecideTheSound) {
  struct Case {
    const char* name;
    int music;  // -1: never stored
    bool musicOn;
  } cases[] = {{"absent", -1, true}, {"one", 1, true}, {"zero", 0, false}, {"two", 2, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Global::ResetForTests();
    DataManager::Inst()->DelData();
    if (c.music >= 0) DataManager::Inst()->SaveIntValue("musicOn", c.music);
    GameConfig config;
    config.OpenIDFree = true;
    config.Retry = 4;
    config.RetryInterval = 7;
    config.RequestWeb = false;
    auto* launch = Launch(config);
    Global* g = Global::Inst();
    EXPECT_EQ(g->musicOn, c.musicOn);
    EXPECT_TRUE(g->soundOn);
    EXPECT_TRUE(g->OpenIDFree);
    EXPECT_EQ(g->Retry, 4);
    EXPECT_EQ(g->RetryInterval, 7);
    EXPECT_FALSE(g->RequestWeb());
    EXPECT_EQ(g->version_Game, platform::Application::version());
    platform::DestroyImmediate(launch->gameObject());
  }
}

TEST_F(LaunchTest, ChannelIdsComeFromTheHostAndEmptyOrMissingOnesKeepTheDefaults) {
  struct Case {
    const char* name;
    std::function<void(platform::HostStandIn&)> script;
    const char* channel;
    const char* father;
  } cases[] = {
      {"host values",
       [](platform::HostStandIn& h) {
         h.Script("GetC").Answer("2002");
         h.Script("GetFather").Answer("7");
       },
       "2002", "7"},
      {"empty texts",
       [](platform::HostStandIn& h) {
         h.Script("GetC").Refuse();
         h.Script("GetFather").Refuse();
       },
       "1001", "1"},
      {"host without the methods",
       [](platform::HostStandIn& h) {
         h.Script("GetC").Fail();
         h.Script("GetFather").Fail();
         h.Script("GetOaid").Fail();
       },
       "1001", "1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Global::ResetForTests();
    host->ResetScripts();
    c.script(*host);
    ClientSettings::Set("adAppId", "ad-app");
    ClientSettings::Set("adAppKey", "ad-key");
    auto* launch = Launch();
    EXPECT_EQ(Global::Inst()->channel, c.channel);
    EXPECT_EQ(Global::Inst()->channelFatherid, c.father);
    // The ad SDK starts with the channel, whatever the build kind.
    EXPECT_TRUE(ads->initialized());
    EXPECT_EQ(ads->channel(), c.channel);
    EXPECT_EQ(ads->appId(), "ad-app");
    EXPECT_EQ(ads->appKey(), "ad-key");
    EXPECT_FALSE(ads->logDebug());
    // The boot goes on: it asks for the configuration.
    EXPECT_NE(launch->gameInit(), nullptr);
    platform::DestroyImmediate(launch->gameObject());
  }
}

TEST_F(LaunchTest, ReleaseKindTurnsTheFrameRateDisplayOffBeforeTheLifeCycleDecides) {
  GameConfig config;
  config.ShowFPS = true;
  Launch(config, DevelopType::Release);
  EXPECT_FALSE(Global::Inst()->ShowFPS);
  EXPECT_EQ(Global::Inst()->DevolopType, DevelopType::Release);
  EXPECT_FALSE(EFPS::Exists());
  // The log stays on in a debug build of the program and goes off in a release build.
  EXPECT_EQ(platform::Debug::IsEnabled(), platform::Application::isDebugBuild());
}

TEST_F(LaunchTest, DebugKindKeepsTheFrameRateDisplayWhenAsked) {
  GameConfig config;
  config.ShowFPS = true;
  Launch(config, DevelopType::Debug);
  EXPECT_TRUE(EFPS::Exists());
}

TEST_F(LaunchTest, AdvertisingIdFromTheHostIsKeptOnlyWhenLongerThanOneCharacter) {
  auto* launch = Launch();
  Frames(3);  // the host answers "GetOaid" with GetUMOaid to the launch object
  EXPECT_EQ(PhoneConfig::Oaid(), "oaid-from-host");
  launch->gameObject()->SendMessage("GetUMOaid", "x");
  EXPECT_EQ(PhoneConfig::Oaid(), "oaid-from-host");
  launch->GetUMOaid("");
  EXPECT_EQ(PhoneConfig::Oaid(), "oaid-from-host");
  launch->GetUMOaid("ab");
  EXPECT_EQ(PhoneConfig::Oaid(), "ab");
}

TEST_F(LaunchTest, ServerChannelReachesTheAdSdkOnlyWhenSetAndDifferent) {
  struct Case {
    const char* record;
    bool passed;
  } cases[] = {{"", false}, {"1001", false}, {"3003", true}};
  ads->Init("a", "k");
  ads->SetChannel("1001");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record);
    Global* g = Global::Inst();
    g->userData.sUserData.Channel = c.record;
    const size_t before = ads->CountOf("SetChannel");
    g->SetAdSdkChannel();
    EXPECT_EQ(ads->CountOf("SetChannel") - before, c.passed ? 1u : 0u);
    EXPECT_EQ(ads->channel(), c.passed ? c.record : "1001");
  }
}

TEST_F(LaunchTest, LaunchObjectReadsItsSettingsFromTheScene) {
  platform::SceneManager::LoadScene("Launch");
  auto* obj = platform::GameObject::Find("LaunchGame");
  ASSERT_NE(obj, nullptr);
  auto* launch = obj->GetComponent<LaunchGame>();
  ASSERT_NE(launch, nullptr);
  EXPECT_EQ(launch->developType, DevelopType::Debug);
  EXPECT_TRUE(launch->gameConfig.RequestWeb);
  EXPECT_NE(launch->gameInit(), nullptr);
}

// A view path the launch binds no view class to opens with the stand-in classes: only the
// listed ones may, and a listed one that has its own class is listed no more.
TEST_F(LaunchTest, EveryViewPathIsBoundToItsOwnViewClassUnlessListedForTheStandIn) {
  Launch();
  const auto listed = SkeletonViewPaths();
  const auto& bound = BindUtil::resourceAndScriptMap();
  for (const ViewTableRow& row : ViewTable()) {
    if (!row.bound) continue;
    SCOPED_TRACE(row.path);
    auto it = bound.find(row.path);
    ASSERT_NE(it, bound.end()) << "the view table's path is bound to nothing";
    const bool standIn = std::any_of(it->second.begin(), it->second.end(), [](const BindClass& c) {
      return *c.type == typeid(SkeletonView);
    });
    const bool isListed = std::find(listed.begin(), listed.end(), row.path) != listed.end();
    EXPECT_EQ(standIn, isListed) << (standIn ? "no view class is bound to the path"
                                             : "listed for the stand-in but has a view class");
  }
  for (std::string_view path : listed)
    EXPECT_TRUE(std::any_of(ViewTable().begin(), ViewTable().end(),
                            [&](const ViewTableRow& row) { return row.bound && path == row.path; }))
        << path << " is listed for the stand-in but is no bound path of the view table";
}

}  // namespace
}  // namespace boot_test
