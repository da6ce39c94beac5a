/*
 * Guards the way to a rewarded video and builds the callback that runs on its confirmation. PlayAD
 * goes through its refusals, stores the combined callback, hands it to RewardAd and lets AdSdkInit
 * start the show. After a confirmation the feature's callback runs first, then TaskFun reports the
 * video and clears the shared `_callBack`.
 */
#include "ads/AdMgr.h"

#include "ads/AdHooks.h"
#include "ads/AdSdkInit.h"
#include "ads/AdUnitIds.h"
#include "ads/RewardAd.h"
#include "core/MessageManager.h"
#include "core/ProcessState.h"
#include "net/NetWorkUtil.h"
#include "net/RequestWeb.h"
#include "state/Global.h"
#include "ui/GameViewTool.h"
#include "ui/UILayer.h"
#include "ui/UIManager.h"

namespace game {

namespace {
// Put back by the process reset (tests).
const ProcessStateEntry kProcessReset([] {
  AdHooks::Reset();
  AdMgr::_callBack = nullptr;
});
}  // namespace

bool AdMgr::PlayAD(sEventType type, VideoRewardCallBackType callBackType,
                   VideoCheckCallBack callBack, std::function<void()> onFailed) {
  // The checks end at the first refusal, so the player sees a single tip: with no allowance and no
  // network, only the allowance tip appears. A refusal leaves `_callBack` as it was.
  if (Global::Inst()->rewardRedCount <= 0) {
    if (type == sEventType::AutoPopUpWin) UIManager::Inst()->HideTop_Up_View(UIPath::AUTOOPENVIEW);
    GameViewTool::Inst()->ShowTip(kTipNoAllowance);
    return false;
  }
  if (NetWorkUtil::GetNetType() == 0) {
    GameViewTool::Inst()->ShowTip(kTipNoNetwork);
    return false;
  }
  platform::AdSdk* sdk = AdSdkInit::Sdk();
  if (!sdk || !sdk->IsRewardedVideoReady(AdUnitIds::RewardPlacementId())) {
    GameViewTool::Inst()->ShowTip(kTipNotReady);
    // Asks for a video now, so that a later tap can find one ready.
    RewardAd::Inst()->loadVideo();
    return false;
  }
  // Inside the cool-down no video follows: the caller must not be told one does.
  if (!AdSdkInit::Inst()->RewardCoolDownOver()) {
    GameViewTool::Inst()->ShowTip(kTipCoolDown);
    return false;
  }
  _callBack = [callBack = std::move(callBack)](const RewardVideoCheckBack& back) {
    if (callBack) callBack(back);
    AdMgr::TaskFun(back);
  };
  // RewardAd must have the type, the callbacks and the presentation before PlayADRew calls its
  // ShowReward.
  RewardAd::Inst()->GetRewardADConfig(type, callBackType, _callBack, std::move(onFailed));
  return AdSdkInit::Inst()->PlayADRew();
}

void AdMgr::SendType(sEventType type) {
  if (type == sEventType::OnRewardAdClick)
    RequestWeb::Record(type, RewardAd::Inst()->videoID);
  else
    RequestWeb::Record(type);
}

void AdMgr::TaskFun(const RewardVideoCheckBack&) {
  if (const auto& check = AdHooks::Get().taskCheck) check(kVideoTaskKey, 1);
  // The refresh message goes out after the count is reported, so listeners redraw after the hook
  // has run.
  MessageManager::Inst()->DispatchMsg(EventMsgID::EVENT_GAME_REFRETASKDATA,
                                      {std::string(kVideoTaskKey)});
  _callBack = nullptr;
}

}  // namespace game
