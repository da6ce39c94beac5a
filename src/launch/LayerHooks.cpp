#include "launch/LayerHooks.h"

#include "ads/AdMgr.h"
#include "ads/AdSdkInit.h"
#include "ads/STypeFunction.h"
#include "ads/bonus/BonusHooks.h"
#include "farm/FarmHooks.h"
#include "farm/select/FarmRewards.h"
#include "farm/visitors/Cars.h"
#include "farm/visitors/CrabManager.h"
#include "farm/visitors/SmallAnimals.h"
#include "farm/visitors/VisitorComponents.h"
#include "features/TaskManager.h"
#include "net/NetHooks.h"
#include "platform/ads/AdSdk.h"
#include "session/Utils.h"
#include "startup/boot/LoadingManager.h"
#include "state/ClientSettings.h"
#include "state/Global.h"

namespace game {

namespace {

void InstallNetHooks() {
  NetHooks& hooks = NetHooks::Get();
  hooks.loadScene = [](const std::string& scene) { LoadingManager::Inst()->LoadScene(scene); };
  hooks.setAdSdkChannel = [] { Global::Inst()->SetAdSdkChannel(); };
  // The online refresh shows the server's general notices only once the guide is over.
  hooks.isGuideOver = [] { return Fram::Utils::GuideIsOver(); };
  hooks.preloadRewardVideo = [] {
    platform::AdSdk* sdk = platform::AdSdk::Current();
    if (!sdk) return;
    std::string placement = Global::Inst()->userData.sUserData.PositionId;
    if (placement.empty()) placement = ClientSettings::Get().String("adRewardPlacementId");
    sdk->LoadRewardedVideo(placement);
  };
}

// The farm's taps and popups reach the reward requests, the videos and the daily tasks.
void InstallFarmRewards() {
  FarmRewards& r = FarmRewards::Get();
  r.CommonGetRed = [](sEventType type, FarmRewards::Done done, bool isSend) {
    STypeFunction::CommonGetRed(type, std::move(done), isSend);
  };
  r.CommonGetRes = [](sEventType type, int32_t resType, int32_t num, FarmRewards::Done done,
                      bool isSend) {
    STypeFunction::CommonGetRes(type, static_cast<AddRewardType>(resType), num, std::move(done),
                                isSend);
  };
  r.PlayAD = [](sEventType type, FarmRewards::Done done) {
    return AdMgr::PlayAD(type, VideoRewardCallBackType::Common,
                         [done = std::move(done)](const RewardVideoCheckBack&) {
                           if (done) done();
                         });
  };
  r.SendType = [](sEventType type) { AdMgr::SendType(type); };
  r.PlayBannerAndInt = [] { return AdSdkInit::Inst()->PlayBannerAndInt(); };
  r.HideBanner = [] { AdSdkInit::Inst()->HideBanner(AdSdkInit::Inst()->hideCurrent); };
  r.PlayADQuanpin = [] { AdSdkInit::Inst()->PlayADQuanpin(); };
  r.TaskCheck = [](const std::string& key, int32_t count) {
    MesManager::Inst()->Check(key, count);
  };
}

// The farm's visitors: the bonus popups reach a caught crab and a car whose gift was taken;
// the farm starts the crab and the cars once the guide is over.
void InstallVisitorHooks() {
  BonusHooks& bonus = BonusHooks::Get();
  bonus.crabResetPos = [] {
    if (CrabManager* crabs = CrabManager::Inst()) crabs->ResetPos();
  };
  bonus.carClickAniOf = [](platform::GameObject* obj) -> platform::Component* {
    return obj ? obj->GetComponent<CarClickAniController>() : nullptr;
  };
  bonus.playCarDelayedAni = [](platform::Component* car) {
    if (auto* c = dynamic_cast<CarClickAniController*>(car)) c->DeilyShowAni();
  };
  bonus.isSmallVisitor = [](platform::GameObject* obj) {
    return obj && obj->GetComponent<NPCNodeAI>() != nullptr;
  };
  FarmHooks::Get().startVisitors = [] {
    if (Fram::Utils::GuideIsOver()) StartVisitors();
  };
}

}  // namespace

void InstallLayerHooks() {
  InstallNetHooks();
  InstallFarmRewards();
  InstallVisitorHooks();
}

}  // namespace game
