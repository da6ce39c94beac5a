/*
 * Checks the process-wide Global object and the list of managers made at startup. Both fixtures
 * put shared state back to its starting point before each test, because Global and the
 * registrations outlive a test. The Global tests change a field, build a Develop object, store
 * preferences or place cameras in the scene, then read the result back through Global. The startup
 * test registers the managers and then lets LifeCycleManager create them, so registration has to
 * come before Init.
 */
#include <gtest/gtest.h>

#include "core/ProcessState.h"
#include "launch/LaunchGame.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefs.h"
#include "state/Global.h"
#include "support/EngineFixture.h"

using namespace game;

namespace {

class GlobalTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ProcessState::ResetAll();
  }
};

TEST_F(GlobalTest, StartsWithTheDocumentedDefaults) {
  auto* g = Global::Inst();
  EXPECT_EQ(g->KEY, "tornuwep");
  EXPECT_EQ(g->channel, "1001");
  EXPECT_EQ(g->channelFatherid, "1");
  EXPECT_EQ(g->Retry, 1);
  EXPECT_EQ(g->RetryInterval, 5);
  EXPECT_TRUE(g->musicOn && g->soundOn);
  EXPECT_FALSE(g->RequestWeb());  // false until the launch copies the scene's setting
  EXPECT_FALSE(g->IsInitAnimals || g->isReady || g->isHaveBanner || g->sss);
  EXPECT_EQ(g->DevolopType, DevelopType::Test);
  EXPECT_EQ(g->rewardRedCount, 0);
  EXPECT_EQ(g->taskList, nullptr);
  GameConfig c;
  EXPECT_TRUE(c.RequestWeb);
  EXPECT_FALSE(c.ShowFPS || c.OpenIDFree || c.ShowUnionID);
}

TEST_F(GlobalTest, ReleaseBuildKindTurnsTheFrameRateDisplayOff) {
  auto* g = Global::Inst();
  g->ShowFPS = true;
  // Building a Develop object is what applies the kind to Global; the object itself is not used
  // afterwards. Debug leaves ShowFPS as it was, Release clears it.
  Develop debug(DevelopType::Debug);
  EXPECT_TRUE(g->ShowFPS);
  Develop release(DevelopType::Release);
  EXPECT_FALSE(g->ShowFPS);
  EXPECT_EQ(g->DevolopType, DevelopType::Release);
  // The log stays on in a debug build of the program and goes off in a release build.
  EXPECT_EQ(platform::Debug::IsEnabled(), platform::Application::isDebugBuild());
}

TEST_F(GlobalTest, ClientDataNeedsBothStoredIds) {
  auto* g = Global::Inst();
  EXPECT_TRUE(g->IsNotHaveClientData());
  platform::PlayerPrefs::SetString("userID", "42");
  // One id is not enough: with userID stored and tokenID absent, the client still counts as having
  // no data.
  EXPECT_TRUE(g->IsNotHaveClientData());
  platform::PlayerPrefs::SetString("tokenID", "tok");
  EXPECT_FALSE(g->IsNotHaveClientData());
}

TEST_F(GlobalTest, CamerasAreLookedUpAgainOnceTheCachedOneIsGone) {
  auto* g = Global::Inst();
  EXPECT_EQ(g->Camera(), nullptr);
  auto make = [](const char* name) {
    auto* obj = platform::GameObject::Create(name);
    obj->SetTag("MainCamera");
    return obj->AddComponent<platform::Camera>();
  };
  auto* first = make("cam1");
  EXPECT_EQ(g->Camera(), first);
  // Destroyed at once, so the very next Camera() call must notice that its cached camera is gone
  // and search again.
  platform::DestroyImmediate(first->gameObject());
  auto* second = make("cam2");
  EXPECT_EQ(g->Camera(), second);

  auto* canvas = platform::GameObject::Create("Canvas");
  // It sits under Canvas and carries no MainCamera tag, which keeps it apart from cam2.
  auto* uiCam = platform::GameObject::Create("UICamera", canvas->transform())
                    ->AddComponent<platform::Camera>();
  EXPECT_EQ(g->UICamera(), uiCam);
}

}  // namespace

#include "core/AudioManager.h"
#include "core/LifeCycle.h"
#include "core/PoolManager.h"
#include "launch/StartupList.h"

namespace {

class StartupListTest : public testing_support::EngineTest {
 protected:
  std::string assetsPath() override { return IDLEFARM_SOURCE_ASSETS; }
  void SetUp() override {
    EngineTest::SetUp();
    Global::ResetForTests();
    LifeCycleConfig::Reset();
    LifeCycleAddConfig::ClearRegistrations();
  }
  void TearDown() override {
    // Registrations are static, so a later test would inherit these managers without this.
    LifeCycleAddConfig::ClearRegistrations();
    EngineTest::TearDown();
  }
  std::vector<std::string> Made() {
    std::vector<std::string> names;
    for (auto& o : LifeCycleManager::Inst()->startupObjects()) names.push_back(o.typeName);
    return names;
  }
};

TEST_F(StartupListTest, TheManagersComeInTheListOrderAndTheFrameRateDisplayOnlyWhenAsked) {
  RegisterStartupManagers();
  LifeCycleManager::Inst()->Init();
  EXPECT_EQ(Made(), (std::vector<std::string>{"WXLogin", "HttpManager", "PoolManager", "UILayerMgr",
                                              "ConfigManagr", "InitCustomAttributes",
                                              "AudioManager", "TaskManager", "GameManager"}));
  EXPECT_FALSE(EFPS::Exists());
  EXPECT_EQ(AudioManager::Inst()->clips.size(), 8u);  // its INIT phase ran

  LifeCycleConfig::Reset();
  // Set after the managers were registered, and they are not registered again: the flag is read
  // when Init runs, not at registration.
  Global::Inst()->ShowFPS = true;
  LifeCycleManager::Inst()->Init();
  EXPECT_TRUE(EFPS::Exists());
}

}  // namespace
