/*
 * Carries the game from the first scene to the boot flow. Register fills the component from the
 * scene file, and Awake then does the rest in a fixed order: settings into Global, channel and ad
 * SDK, build kind, managers and views, life cycle, and last the GameInit coroutine. The later
 * steps read or override what the earlier ones put into Global.
 */
#include "launch/LaunchGame.h"

#include <nlohmann/json.hpp>

#include "ads/AdSdkInit.h"
#include "core/LifeCycle.h"
#include "data/DataManager.h"
#include "launch/LayerHooks.h"
#include "launch/StartupList.h"
#include "launch/ViewBindings.h"
#include "net/PhoneConfig.h"
#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefab.h"
#include "platform/host/HostStandIn.h"
#include "startup/boot/GameInit.h"
#include "state/Global.h"

namespace game {

namespace {

// One host call of the channel set-up. A host without the method keeps the defaults and the
// launch goes on: the game must still start.
template <class F>
void HostCall(const char* name, F&& call) {
  // Only HostError is caught; any other exception still leaves the launch.
  try {
    call();
  } catch (const platform::HostError& e) {
    platform::Debug::LogError(std::string(name) + ": " + e.what());
  }
}

DevelopType ReadDevelopType(const std::string& text, platform::FieldReader& r) {
  if (text == "Test" || text == "0") return DevelopType::Test;
  if (text == "Debug" || text == "1") return DevelopType::Debug;
  if (text == "Release" || text == "2") return DevelopType::Release;
  r.Fail("developType", "must be Test, Debug or Release");
}

}  // namespace

Develop::Develop(DevelopType type) {
  auto* g = Global::Inst();
  if (type == DevelopType::Release) {
    // A release kind running in a debug build keeps its log, but still loses the frame-rate
    // display.
    if (!platform::Application::isDebugBuild()) platform::Debug::SetEnabled(false);
    g->ShowFPS = false;
  }
  g->DevolopType = type;
}

void InitAdSdk(const std::string& channel) {
  AdSdkInit::Inst()->Init(channel);
}

LaunchGame::LaunchGame() = default;
// The copy takes the settings only. A unique_ptr cannot be copied, so the new component starts
// without a boot flow.
LaunchGame::LaunchGame(const LaunchGame& o)
    : platform::Component(o), developType(o.developType), gameConfig(o.gameConfig) {}
// Defined here because the unique_ptr member needs the complete GameInit, which the header only
// forward-declares.
LaunchGame::~LaunchGame() = default;

void LaunchGame::Register() {
  platform::ComponentRegistry::Register<LaunchGame>(
      "LaunchGame", [](LaunchGame& l, platform::FieldReader& r) {
        std::string kind;
        if (r.Read("developType", kind)) l.developType = ReadDevelopType(kind, r);
        if (const nlohmann::json* block = r.Raw("gameConfig")) {
          // The nested reader extends the context, so its messages can be traced to the gameConfig
          // block.
          platform::FieldReader c(*block, r.context() + ": gameConfig");
          GameConfig& g = l.gameConfig;
          c.Read("ShowUnionID", g.ShowUnionID);
          c.Read("OpenIDFree", g.OpenIDFree);
          c.Read("ShowFPS", g.ShowFPS);
          c.Read("Retry", g.Retry);
          c.Read("RetryInterval", g.RetryInterval);
          c.Read("RequestWeb", g.RequestWeb);
          c.Finish();
        }
      });
}

void LaunchGame::Awake() {
  CopySettings();
  SetUpChannel();
  // Has to follow CopySettings: with ShowFPS true in the scene file and a Release kind, the value
  // ends as false. The other way round, the setting would win.
  Develop develop(developType);
  develop.Init();
  Global::Inst()->version_Game = platform::Application::version();

  InstallLayerHooks();
  RegisterStartupManagers();
  RegisterViewBindings();
  LifeCycleManager::Inst()->Init();

  // Held as a member because the coroutine started below works on this object beyond the end of
  // Awake.
  gameInit_ = std::make_unique<GameInit>();
  gameInit_->InitAsObjCall();
  StartCoroutine(gameInit_->Init());
}

void LaunchGame::CopySettings() {
  Global* g = Global::Inst();
  g->OpenIDFree = gameConfig.OpenIDFree;
  g->ShowUnionID = gameConfig.ShowUnionID;
  g->ShowFPS = gameConfig.ShowFPS;
  g->Retry = gameConfig.Retry;
  g->RetryInterval = gameConfig.RetryInterval;
  g->SetRequestWeb(gameConfig.RequestWeb);
  // Sound and music are on until a value is saved; after that only 1 means on.
  g->musicOn = DataManager::Inst()->GetIntValue("musicOn", 1) == 1;
  g->soundOn = DataManager::Inst()->GetIntValue("soundOn", 1) == 1;
}

void LaunchGame::SetUpChannel() {
  Global* g = Global::Inst();
  platform::HostStandIn* host = platform::HostStandIn::Current();
  if (!host) {
    platform::Debug::LogError("the host application is not there");
    // The SDK still starts, with the channel that Global already holds.
    InitAdSdk(g->channel);
    return;
  }
  HostCall("getApplicationContext", [&] { host->getApplicationContext(); });
  HostCall("GetC", [&] {
    // An empty answer or a failed call leaves the channel in Global as it was.
    if (std::string c = host->GetC(); !c.empty()) g->channel = c;
  });
  // Comes after GetC, so that the SDK starts with the host's channel when there is one.
  InitAdSdk(g->channel);
  HostCall("GetFather", [&] {
    if (std::string f = host->GetFather(); !f.empty()) g->channelFatherid = f;
  });
  // The return value is not used here; an id is stored when it arrives through GetUMOaid.
  HostCall("GetOaid", [&] { host->GetOaid(); });
}

void LaunchGame::GetUMOaid(const std::string& id) {
  if (id.size() > 1) PhoneConfig::SetOaid(id);
}

// The result tells the caller whether the message was handled, even when GetUMOaid ignores the id
// as too short.
bool LaunchGame::ReceiveMessage(std::string_view method, const std::string& arg) {
  if (method != "GetUMOaid") return false;
  GetUMOaid(arg);
  return true;
}

}  // namespace game
