#include "farm/select/FarmRewards.h"

#include "ads/AdMgr.h"
#include "ads/AdSdkInit.h"
#include "ads/STypeFunction.h"
#include "core/ProcessState.h"
#include "farm/FarmHooks.h"
#include "features/TaskManager.h"

namespace game {

namespace {
// Put back by the process reset (tests).
const ProcessStateEntry kProcessReset([] {
  FarmRewards::Reset();
  FarmHooks::Reset();
});
}  // namespace

namespace {

FarmRewards GameFlows() {
  FarmRewards r;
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
  return r;
}

}  // namespace

FarmRewards& FarmRewards::Get() {
  static FarmRewards rewards = GameFlows();
  return rewards;
}

void FarmRewards::Reset() {
  Get() = GameFlows();
}

}  // namespace game
