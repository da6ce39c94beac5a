/*
 * Brings the game from launch to the main view. InitAsObjCall creates the objects that receive the
 * host's messages, and Init asks for the game configuration until a usable reply comes, then opens
 * the main view. The reply also starts the update view, the agreement and the permission step,
 * which Init does not wait for by themselves. Init and the replies talk through getGameConfigTrue
 * and gameConfigFailed_. Request callbacks reach the boot through Current(), so one that arrives
 * after its end does nothing.
 */
#include "startup/boot/GameInit.h"

#include "core/AudioManager.h"
#include "core/TimeUtil.h"
#include "data/DataManager.h"
#include "data/Paths.h"
#include "net/ClientUserAndToken.h"
#include "net/DeviceIDHelperObject.h"
#include "net/HttpManager.h"
#include "net/PhoneConfig.h"
#include "net/RevData.h"
#include "net/SAccount.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/host/HostStandIn.h"
#include "session/Utils.h"
#include "startup/boot/HostMessageReceiver.h"
#include "state/Global.h"
#include "ui/GameViewTool.h"
#include "ui/UIManager.h"

namespace game {

namespace {

constexpr const char* kPermissionTimeKey = "ANDROIDPERMISSIONGETTIME";

platform::GameObject* KeptObject(const char* name) {
  platform::GameObject* obj = platform::GameObject::Create(name);
  platform::DontDestroyOnLoad(obj);
  return obj;
}

std::string NowText() {
  return std::to_string(TimeUtil::GetTimeStamp());
}

}  // namespace

GameInit::GameInit() {
  current_ = this;
}

GameInit::~GameInit() {
  // A newer boot may already have taken the slot, and its pointer must not be cleared.
  if (current_ == this) current_ = nullptr;
}

void GameInit::InitAsObjCall() {
  if (!platform::GameObject::Find(platform::kWeChatReceiver))
    KeptObject(platform::kWeChatReceiver)->AddComponent<HostMessageReceiver>();
  if (!RevData::Inst()) KeptObject(platform::kRiskControlReceiver)->AddComponent<RevData>();

  if (platform::HostStandIn* host = platform::HostStandIn::Current()) {
    try {
      PhoneConfig::SetMac(host->getMacAddress());
    } catch (const platform::HostError& e) {
      // Logged only: the boot goes on without the MAC address.
      platform::Debug::LogError(std::string("getMacAddress: ") + e.what());
    }
  } else {
    platform::Debug::LogError("the host application is not there");
  }

  platform::GameObject* identity = KeptObject(platform::kIdentityReceiver);
  identity->AddComponent<GetOaid>();
  identity->AddComponent<DeviceIDHelperObject>();
  // Kept for the permission step, which calls OnBtn on it or hands it to the permission view.
  oadiSdk = platform::Ref<OAIDTEST>(identity->AddComponent<OAIDTEST>());
}

platform::Task<void> GameInit::Init() {
  Global* g = Global::Inst();
  HttpManager::Inst()->SetRetry(kBootRetry);
  HttpManager::Inst()->SetNoticeOnFailure(true);  // until a login answer
  for (;;) {
    // Reset before the request, since a failure left from the last round would end the wait at
    // once.
    gameConfigFailed_ = false;
    RequestGameConfig();
    // A required update sets neither flag, so the boot stays here and the main view does not open.
    co_await platform::WaitUntil{[this] { return getGameConfigTrue || gameConfigFailed_; }};
    if (getGameConfigTrue) break;
    co_await platform::WaitForSecondsRealtime(HttpManager::Inst()->RetryInterval());
  }

  UIManager::Inst()->ShowViewWithListener(UILayer::BASE_UI, UIPath::MAINVIEW,
                                          EventMsgID::EVENT_GAME_LOGINBTN,
                                          {g->IsNotHaveClientData()});
  if (g->musicOn) AudioManager::Inst()->PlayBG(BGAudio::BGM);
  AudioManager::Inst()->defaultVolume = g->soundOn ? 1.f : 0.f;
}

void GameInit::RequestGameConfig() {
  Global* g = Global::Inst();
  std::string url =
      SAccount::Inst().requestGameConfigurationSheet + NowText() + "&game_ver=" + g->version_Game;
  if (g->IsNotHaveClientData())
    url += "&channel=" + g->channel;
  else
    url += "&UserID=" + ClientUserAndToken::UserID();
  HttpManager::Inst()->Get(
      url, false,
      [](const HttpCallBackArgs& args) {
        if (GameInit* boot = Current()) boot->InitGameConfig(args);
      },
      false,
      [](const HttpCallBackArgs&) {
        if (GameInit* boot = Current()) boot->gameConfigFailed_ = true;
      });
}

void GameInit::InitGameConfig(const HttpCallBackArgs& args) {
  UIManager::Inst()->HideStartNoNetImg();
  // apkPath, the stored configuration and callBack must all be set before ShowUpdateView, which
  // passes them on to the view.
  apkPath = Fram::Utils::GetVersionPath();
  Global* g = Global::Inst();
  std::optional<GameConfigSheet> sheet = args.Json2TFirst<GameConfigSheet>();
  if (!sheet) {
    platform::Debug::LogError("configuration reply carries no game configuration");
    // Wakes Init, which waits for RetryInterval() and asks again.
    gameConfigFailed_ = true;
    return;
  }
  g->gameConfig = std::move(*sheet);
  const GameConfigSheet& config = g->gameConfig;
  if (config.success == 1) {
    platform::Debug::Log("需要更新");
    callBack = [] {
      if (GameInit* boot = Current()) boot->updateCallBack();
    };
    ShowUpdateView();
  } else {
    // Lets Init leave its loop; the agreement and permission steps below still run.
    getGameConfigTrue = true;
  }

  if (config.aliyun_protected_open == 1) {
    if (platform::HostStandIn* host = platform::HostStandIn::Current()) {
      try {
        host->Initsdk(host->currentActivity());
      } catch (const platform::HostError& e) {
        platform::Debug::LogError(std::string("Initsdk: ") + e.what());
      }
    }
  }
  // The agreement shows only while it has not been answered; once it has, the permission step
  // runs at once, so the identifiers are still collected once a local day.
  const bool agreementShows =
      config.cPrivacyOpen == 1 && DataManager::Inst()->GetIntValue(DataKeys::GETPriv, 2) == 2;
  if (agreementShows) {
    GameViewTool::Inst()->ShowPA_View(std::string("ttt"), [] {
      if (GameInit* boot = Current()) boot->ShowQuanXianPA();
    });
  } else {
    ShowQuanXianPA();
  }
  // An empty time (the step has not run yet) must not wipe the one stored.
  if (!g->getPermission.empty())
    DataManager::Inst()->SaveStringValue(kPermissionTimeKey, g->getPermission);
}

// Without client data, and with ANDROIDPERMISSION not 1, the permission view is shown and given
// the identifier component. Otherwise the identifiers are requested here unless the stored time is
// from today: after a run at 23:50, one at 00:10 goes ahead because the days differ.
void GameInit::ShowQuanXianPA() {
  Global* g = Global::Inst();
  DataManager* data = DataManager::Inst();
  if (g->IsNotHaveClientData() && data->GetIntValue("ANDROIDPERMISSION") != 1) {
    // The permission screen shares its layer with the update view and would take its place,
    // leaving a boot that waits for an update nobody can start: while an update is required
    // the new version asks instead.
    if (g->gameConfig.success == 1) return;
    g->getPermission = NowText();
    UIManager::Inst()->ShowViewWithListener(UILayer::TOP_UI_UP, UIPath::APVIEW,
                                            EventMsgID::EVENT_AP, {oadiSdk.get()});
    return;
  }
  std::string last = data->GetStringValue(kPermissionTimeKey);
  if (!last.empty()) {
    // Put back into Global, so that when the step ends here for today, the save at the end of
    // InitGameConfig writes the same time again.
    g->getPermission = last;
    if (TimeUtil::IsOneDay(TimeUtil::StampToDateTime(last), TimeUtil::LocalNow())) return;
  }
  if (oadiSdk) oadiSdk->OnBtn();
  g->getPermission = NowText();
  // Stored now: the step may run after the configuration answer (behind the agreement).
  data->SaveStringValue(kPermissionTimeKey, g->getPermission);
}

void GameInit::ShowUpdateView() {
  const GameConfigSheet& config = Global::Inst()->gameConfig;
  UIManager::Inst()->ShowViewWithListener(UILayer::TOP_UI_UP, UIPath::VERUPDATEVIEW,
                                          EventMsgID::EVENT_UPDATE_GAME,
                                          {config.apk_url, config.msg, callBack, apkPath});
}

// Reached from the update view through callBack. A missing host or a HostError is logged and
// changes nothing else, so Init goes on waiting.
void GameInit::updateCallBack() {
  platform::HostStandIn* host = platform::HostStandIn::Current();
  if (!host) {
    platform::Debug::LogError("the host application is not there");
    return;
  }
  try {
    host->InstallApk(host->currentActivity(), apkPath);
  } catch (const platform::HostError& e) {
    platform::Debug::LogError(std::string("InstallApk: ") + e.what());
  }
}

}  // namespace game
