/*
 * Fills the hook tables of the lower layers with small functions that forward to the ads, farm,
 * task and guide code. Each installer fetches its table and assigns the members; the forwarded
 * work runs only when a hook is called. Managers are looked up inside the hooks at that moment, so
 * a hook can be installed before its manager exists. Some hooks test the manager for null and then
 * do nothing or return null.
 */
#include "launch/LayerHooks.h"

#include "ads/AdHooks.h"
#include "ads/AdMgr.h"
#include "ads/AdSdkInit.h"
#include "ads/RewardAd.h"
#include "ads/STypeFunction.h"
#include "ads/UICurrencyCollect.h"
#include "ads/bonus/BonusHooks.h"
#include "ads/bonus/ExtraRewardmgr.h"
#include "farm/FactoryManager.h"
#include "farm/FarmHooks.h"
#include "farm/camera/CameraTouchController.h"
#include "farm/select/FarmRewards.h"
#include "farm/visitors/Cars.h"
#include "farm/visitors/Crab.h"
#include "farm/visitors/CrabManager.h"
#include "farm/visitors/SmallAnimals.h"
#include "farm/visitors/VisitorComponents.h"
#include "features/FeatureHooks.h"
#include "features/TaskManager.h"
#include "features/chips/ChipUpdateMgr.h"
#include "guide/AutoGuide.h"
#include "guide/GuideViews.h"
#include "hud/HudHooks.h"
#include "net/NetHooks.h"
#include "session/SessionHooks.h"
#include "session/Utils.h"
#include "startup/boot/LoadingManager.h"
#include "startup/boot/MainViewController.h"
#include "state/Global.h"
#include "ui/UIAniTools.h"

namespace game {

void InstallNetHooks() {
  NetHooks& hooks = NetHooks::Get();
  hooks.preloadRewardVideo = [] { RewardAd::Inst()->loadVideo(); };
  hooks.setAdSdkChannel = [] { Global::Inst()->SetAdSdkChannel(); };
  hooks.setAdCustomData = [](const UserInfoSheet& user) {
    AdSdkInit::Inst()->SetCustomData(user.quality, user.RiskLevel, user.customfield1,
                                     user.customfield2, user.customfield3);
  };
  hooks.loadScene = [](const std::string& scene) { LoadingManager::Inst()->LoadScene(scene); };
  hooks.loginFailed = [] { MainViewController::EnableLoginButton(); };
  // The online refresh shows the server's general notices only once the guide is over.
  hooks.isGuideOver = [] { return Fram::Utils::GuideIsOver(); };
}

void InstallSessionHooks() {
  SessionHooks& hooks = SessionHooks::Get();
  // With no factory manager the seconds are dropped here, not kept for a farm made later.
  hooks.growthCatchUp = {[](float seconds) {
    if (FactoryManager* factory = FactoryManager::Inst()) factory->RefreshGrowTime(seconds);
  }};
  hooks.showUnlockedFarm = &FactoryManager::ShowUnlockedLand;
  hooks.initTaskData = [] { TaskManager::Inst()->InitTaskData(); };
  hooks.nullTaskList = [] { return TaskManager::Inst()->NullTaskList(); };
  hooks.setServerData = [] { TaskManager::Inst()->SetServerData(); };
  hooks.resetTaskData = [](bool setNewList) { TaskManager::Inst()->ResetTaskData(setNewList); };
}

void InstallFarmHooks() {
  FarmRewards& r = FarmRewards::Get();
  r.CommonGetRed = [](sEventType type, FarmRewards::Done done, bool isSend) {
    STypeFunction::CommonGetRed(type, std::move(done), isSend);
  };
  r.CommonGetRes = [](sEventType type, int32_t resType, int32_t num, FarmRewards::Done done,
                      bool isSend) {
    // The resource kind arrives as a plain number and the cast checks nothing, so callers must
    // pass a value that AddRewardType has.
    STypeFunction::CommonGetRes(type, static_cast<AddRewardType>(resType), num, std::move(done),
                                isSend);
  };
  // Fits a callback without arguments to the ad flow, which hands over a RewardVideoCheckBack: the
  // inner lambda ignores that argument. The callback may be empty, hence the test before the call.
  // PlayAD's result goes back to the caller unchanged.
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
  FarmHooks& hooks = FarmHooks::Get();
  // The guide is asked at each call. A call made while it still runs is dropped and not
  // remembered, so the hook must be called again after the guide to start the visitors.
  hooks.startVisitors = [] {
    if (Fram::Utils::GuideIsOver()) StartVisitors();
  };
  hooks.startAutoGuide = [] { StartAutoGuide(); };
}

void InstallAdHooks() {
  AdHooks& ads = AdHooks::Get();
  ads.taskCheck = [](const std::string& key, int32_t count) {
    MesManager::Inst()->Check(key, count);
  };
  ads.extraReward = [](const std::optional<RewardVideoCheckBack>& reward) {
    ExtraRewardmgr::ExtraReward(reward);
  };
}

void InstallBonusHooks() {
  BonusHooks& bonus = BonusHooks::Get();
  bonus.crabResetPos = [] {
    if (CrabManager* crabs = CrabManager::Inst()) crabs->ResetPos();
  };
  // The animator travels as a plain Component, so the bonus side can hold it without knowing its
  // class; playCarDelayedAni casts it back. A null object gives null.
  bonus.carClickAniOf = [](platform::GameObject* obj) -> platform::Component* {
    return obj ? obj->GetComponent<CarClickAniController>() : nullptr;
  };
  bonus.playCarDelayedAni = [](platform::Component* car) {
    // The cast gives null both for a null pointer and for a component of another class, so
    // whatever carClickAniOf returned can be passed in unchecked.
    if (auto* c = dynamic_cast<CarClickAniController*>(car)) c->DeilyShowAni();
  };
  bonus.isSmallVisitor = [](platform::GameObject* obj) {
    // A small visitor is told by its NPCNodeAI component; a null object counts as none.
    return obj && obj->GetComponent<NPCNodeAI>() != nullptr;
  };
}

void InstallFeatureHooks() {
  FeatureHooks::Get().playRewardVideo = [](sEventType type, std::function<void()> onReward) {
    return AdMgr::PlayAD(type, VideoRewardCallBackType::Common,
                         [onReward = std::move(onReward)](const RewardVideoCheckBack&) {
                           if (onReward) onReward();
                         });
  };
  UIAniTools::Inst()->makeCollector = [](platform::GameObject& layer) -> ICurrencyCollect* {
    return layer.AddComponent<UICurrencyCollect>();
  };
}

void InstallHudAndGuideHooks() {
  HudHooks& hud = HudHooks::Get();
  hud.initChips = [] {
    ChipUpdateMgr::InitObj();
    ChipUpdateMgr::Init();
  };
  hud.getChipServerData = [](bool ts) { ChipUpdateMgr::GetChipServerData(ts); };
  hud.startGuide = [](int32_t entry) { StartGuide(entry); };
  AutoGuideHooks& hints = AutoGuideHooks::Get();
  hints.crabBlowingBubbles = []() -> platform::GameObject* {
    CrabManager* crabs = CrabManager::Inst();
    Crab* crab = crabs ? crabs->crab() : nullptr;
    // The && binds before the ?:, so a missing manager, a missing crab and a crab for which
    // isPaoPao is false all end in null.
    return crab && crab->isPaoPao() ? crab->gameObject() : nullptr;
  };
  hints.drivingCar = []() -> platform::GameObject* {
    CarManager* cars = CarManager::Inst();
    return cars ? cars->DrivingCarInView() : nullptr;
  };
}

// The groups may run in any order: each writes to tables of its own and none calls a hook while
// installing.
void InstallLayerHooks() {
  InstallNetHooks();
  InstallSessionHooks();
  InstallFarmHooks();
  InstallAdHooks();
  InstallBonusHooks();
  InstallFeatureHooks();
  InstallHudAndGuideHooks();
}

}  // namespace game
