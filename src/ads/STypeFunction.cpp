#include "ads/STypeFunction.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "ads/AdMgr.h"
#include "ads/RewardAd.h"
#include "ads/RewardView.h"
#include "core/ProcessState.h"
#include "core/TimeUtil.h"
#include "net/HttpManager.h"
#include "net/RequestWeb.h"
#include "net/SAccount.h"
#include "net/UserCustom.h"
#include "platform/engine/Log.h"
#include "platform/engine/Routine.h"
#include "state/ClientSettings.h"
#include "state/Global.h"
#include "ui/GameViewTool.h"

namespace game {

namespace {

// The video check is sent once: the shared retry budget is -1 while it is out. It comes back
// with the check's reply, or — for a check lost in transport, which calls nobody back — once
// the check has had its one chance (the request time limit and a second more).
int64_t checksSent = 0;
int64_t checksAnswered = 0;

// Put back by the process reset (tests): the pending requests of the last run.
const ProcessStateEntry kProcessReset([] {
  checksSent = checksAnswered = 0;
  STypeFunction::VideoRewardCallBack = nullptr;
  STypeFunction::_videoRewardCallBackType = VideoRewardCallBackType::Common;
  STypeFunction::_Reward_sEventType = sEventType::SignIn;
  STypeFunction::CommonGetRedCallBack = nullptr;
  STypeFunction::_CommonGetRed_sEventType = sEventType::SignIn;
  STypeFunction::_CommonGetRedIsSend = false;
  STypeFunction::CommonGetDiamondCallBack = nullptr;
  STypeFunction::_CommonGetRes_sEventType = sEventType::SignIn;
  STypeFunction::_CommonGetResIsSend = false;
  STypeFunction::diamondNum = 0;
  STypeFunction::_addRewardType = AddRewardType::Exp;
  STypeFunction::addRewardGetDiamond = {};
});

platform::Routine RestoreRetryAfter(int64_t check, double seconds,
                                    std::shared_ptr<STypeFunction::Done> onFailed) {
  co_await platform::WaitForSecondsRealtime(static_cast<float>(seconds));
  if (checksAnswered < check && checksSent == check && HttpManager::Inst()->Retry() == -1) {
    platform::Debug::LogWarning("视频校验没有回复，恢复重试次数");
    HttpManager::Inst()->SetRetry(Global::Inst()->Retry);
  }
  // No answer came at all (a signed check that was lost calls nobody back).
  if (checksAnswered < check && *onFailed) std::exchange(*onFailed, nullptr)();
}

}  // namespace

void STypeFunction::CommonVideoReward(sEventType type, VideoRewardCallBackType callBackType,
                                      VideoCheckCallBack callBack, Done onFailed) {
  const RewardAd* ad = RewardAd::Inst();
  const std::string url = SAccount::Inst().rewardVideoCheck + UserCustom::GetUser_TokenID(false) +
                          "&Type=" + EventName(type) + "&ADSource=" + ad->adSource +
                          "&Time=" + std::to_string(TimeUtil::GetTimeStamp()) + "&Key=" + ad->id +
                          "&VideoID=" + ad->videoID + "&skey=" + RequestWeb::skey +
                          "&sign=" + ClientSettings::Get().String("videoSign");
  _videoRewardCallBackType = callBackType;
  VideoRewardCallBack = callBack;
  _Reward_sEventType = type;

  const int64_t check = ++checksSent;
  HttpManager* http = HttpManager::Inst();
  http->SetRetry(-1);
  // Told once, by whichever comes first: a refusal, a lost request, or the time limit.
  auto failed = std::make_shared<Done>(std::move(onFailed));
  auto refused = [failed, check](const HttpCallBackArgs& args) {
    // A refusal is an answer; a lost check keeps the budget at -1 until its time is up.
    if (!args.HasError) {
      checksAnswered = std::max(checksAnswered, check);
      HttpManager::Inst()->SetRetry(Global::Inst()->Retry);
    }
    if (*failed) std::exchange(*failed, nullptr)();
  };
  // This request's own event, presentation and callback travel with its reply handler.
  http->Get(
      url, false,
      [type, callBackType, callBack = std::move(callBack), check,
       failed](const HttpCallBackArgs& args) {
        checksAnswered = std::max(checksAnswered, check);
        HttpManager::Inst()->SetRetry(Global::Inst()->Retry);
        auto back = args.Json2TFirst<RewardVideoCheckBack>();
        if (!back) {
          if (*failed) std::exchange(*failed, nullptr)();
          return;
        }
        *failed = nullptr;
        Global::Inst()->rewardRedCount = back->RewardRedCount;
        if (callBack) callBack(*back);
        AdMgr::SendType(type);
        if (callBackType == VideoRewardCallBackType::Common)
          ShowRewardPopup(*back, RewardType::VideoRewardData);
      },
      true, refused);
  http->StartCoroutine(RestoreRetryAfter(check, HttpManager::RequestTimeoutSeconds() + 1, failed));
}

void STypeFunction::CommonGetRed(sEventType type, Done callBack, bool isSend) {
  const std::string url = SAccount::Inst().normalGetRed + UserCustom::GetUser_TokenID(false) +
                          "&Type=" + EventName(type);
  _CommonGetRedIsSend = isSend;
  _CommonGetRed_sEventType = type;
  HttpManager::Inst()->Get(url, false, [type, isSend, callBack](const HttpCallBackArgs& args) {
    if (args.HasError) return;
    auto red = args.Json2T<NormalGetRed>();
    if (!red) return;
    if (callBack) callBack();
    if (isSend) AdMgr::SendType(type);
    ShowRewardPopup(*red, RewardType::Red);
  });
  CommonGetRedCallBack = std::move(callBack);
}

void STypeFunction::CommonGetRes(sEventType type, AddRewardType addRewardType, int32_t num,
                                 Done callBack, bool isSend) {
  const std::string url = SAccount::Inst().normalGetRes + UserCustom::GetUser_TokenID(false) +
                          "&Type=" + EventName(type) +
                          "&ResType=" + std::to_string(static_cast<int32_t>(addRewardType)) +
                          "&Num=" + std::to_string(num);
  diamondNum = num;
  _addRewardType = addRewardType;
  _CommonGetRes_sEventType = type;
  _CommonGetResIsSend = isSend;
  HttpManager::Inst()->Get(
      url, false, [type, addRewardType, num, isSend, callBack](const HttpCallBackArgs& args) {
        if (args.HasError) return;
        auto granted = args.Json2TFirst<NormalGetDiamond>();
        if (!granted || granted->Success != 1) return;
        if (callBack) callBack();
        if (isSend) AdMgr::SendType(type);
        AddRewardGetDiamond amount;
        amount.addRewardType = static_cast<int32_t>(addRewardType);
        if (addRewardType == AddRewardType::Diamond)
          amount.addDiamond = num;
        else
          amount.addExp = num;
        addRewardGetDiamond = amount;
        // A payment (a negative amount) shows no popup.
        if (num > 0) ShowRewardPopup(amount, RewardType::Diamond);
      });
  CommonGetDiamondCallBack = std::move(callBack);
}

}  // namespace game
