/*
 * Plays one rewarded video at a time and passes its outcome to whoever asked for it. The caller
 * first stores its event type and callbacks with GetRewardADConfig, then calls ShowReward, which
 * requests a key; OnKey shows the video once that key has arrived. When the video closes, ToSend
 * hands an earned reward to the server check and Failed tells the caller of an unearned one. The
 * callbacks sit in static slots shared by all these steps, and the steps that use them are queued
 * to the main thread when they come from the SDK.
 */
#include "ads/RewardAd.h"

#include <utility>

#include "ads/AdMgr.h"
#include "ads/AdSdkInit.h"
#include "ads/AdUnitIds.h"
#include "ads/STypeFunction.h"
#include "core/Loom.h"
#include "core/ProcessState.h"
#include "core/TimeUtil.h"
#include "data/EncryptionTools.h"
#include "data/records/RewardReplies.h"
#include "net/RequestWeb.h"
#include "platform/engine/Log.h"

namespace game {

namespace {
// Put back by the process reset (tests).
const ProcessStateEntry kProcessReset([] {
  // The slots are static and the callbacks may hold captured state, so they are emptied rather
  // than carried into the next run.
  RewardAd::type = sEventType::SignIn;
  RewardAd::videoRewardCallBackType = VideoRewardCallBackType::Common;
  RewardAd::serveBackData = nullptr;
  RewardAd::serveFailed = nullptr;
});
}  // namespace

namespace {

template <class F>
void OnMain(F f) {
  // The task holds its own copy of f, because it runs after the SDK's callback may have returned.
  Loom::QueueOnMainThread([f](const std::any&) { f(); }, {});
}

}  // namespace

RewardAd::RewardAd() : mPlacementId_rewardvideo_all(AdUnitIds::RewardPlacementId()) {}

std::string RewardAd::IDConversion(int networkFirmId) {
  if (networkFirmId == 8) return "tencent";
  if (networkFirmId == 28) return "kuaishou";
  return "pangle";
}

void RewardAd::SetListener() {
  platform::AdSdk* sdk = AdSdkInit::Sdk();
  if (!sdk) return;
  platform::RewardedVideoListener l;
  // These run on the SDK's thread.
  l.onLoaded = [](const std::string& p) { platform::Debug::Log("激励视频加载成功 " + p); };
  l.onLoadFailed = [](const std::string& p, const std::string& code, const std::string& msg) {
    platform::Debug::Log("激励视频加载失败 " + p + " " + code + " " + msg);
  };
  // info is captured by value: a reference to the SDK's argument could dangle by the time the main
  // thread runs the task.
  l.onPlayStart = [](const platform::AdCallbackInfo& info) {
    OnMain([info] { RewardAd::Inst()->OnPlayStart(info); });
  };
  l.onPlayEnd = [](const platform::AdCallbackInfo&) { platform::Debug::Log("激励视频播放结束"); };
  l.onPlayFailed = [](const std::string& code, const std::string& msg,
                      const platform::AdCallbackInfo&) {
    platform::Debug::Log("激励视频播放失败 " + code + " " + msg);
  };
  l.onClicked = [](const platform::AdCallbackInfo&) {
    OnMain([] { RewardAd::Inst()->OnClicked(); });
  };
  l.onReward = [](const platform::AdCallbackInfo&) { platform::Debug::Log("激励视频奖励"); };
  // Exactly one of the two outcomes is queued per close, so a reward is either checked or reported
  // as failed, not both.
  l.onClosed = [](bool rewarded, const platform::AdCallbackInfo&) {
    if (rewarded)
      OnMain([] { RewardAd::Inst()->ToSend(); });
    else
      OnMain([] { RewardAd::Failed(); });
    // The next video loads at once; the SDK's operations may be called from its thread.
    RewardAd::Inst()->loadVideo();
  };
  sdk->SetRewardedVideoListener(std::move(l));
}

void RewardAd::loadVideo() {
  platform::AdSdk* sdk = AdSdkInit::Sdk();
  if (!sdk) return;
  // There is no "already set" flag here: each load and each show hands the SDK a new listener.
  SetListener();
  sdk->LoadRewardedVideo(mPlacementId_rewardvideo_all, {});
}

void RewardAd::ShowReward() {
  platform::AdSdk* sdk = AdSdkInit::Sdk();
  if (!sdk) return;
  SetListener();
  platform::Debug::Log("激励视频状态 " + sdk->RewardedVideoStatus(mPlacementId_rewardvideo_all));
  // The key is a hash of the placement id followed by the time stamp: "p1" at 1700000000 hashes
  // "p11700000000". Two calls with the same placement and time stamp get the same key.
  id = Encrypt::Md5(mPlacementId_rewardvideo_all + std::to_string(TimeUtil::GetTimeStamp()));
  // The video waits for its key: a video shown without one ends in a check the server refuses
  // (the old key), a whole video watched for nothing. A refused key shows its tip instead.
  RequestWeb::skey.clear();
  RequestWeb::RewardVideoFirst(
      id, [](const HttpCallBackArgs& args) { RewardAd::Inst()->OnKey(args); },
      [](const HttpCallBackArgs&) { RewardAd::Failed(); });
}

void RewardAd::OnKey(const HttpCallBackArgs& args) {
  auto reply = args.Json2TFirst<game::RewardVideoFirst>();
  platform::AdSdk* sdk = AdSdkInit::Sdk();
  // An unreadable reply, an empty key and an absent SDK all end the same way: the caller is told
  // and no video starts.
  if (!reply || reply->skey.empty() || !sdk) {
    platform::Debug::LogWarning("视频密钥没有拿到，不播放视频");
    Failed();
    return;
  }
  // Stored before the video is shown, so the key is in place by the time the reward check follows.
  RequestWeb::skey = reply->skey;
  sdk->ShowRewardedVideo(mPlacementId_rewardvideo_all);
}

// The callback is moved out and the slot emptied before the call, because the callback may itself
// set up another video; clearing afterwards would wipe the new registration. The explicit nullptr
// is needed since a moved-from std::function has an unspecified value. A second call finds the
// slot empty and does nothing.
void RewardAd::Failed() {
  serveBackData = nullptr;
  std::function<void()> failed = std::move(serveFailed);
  serveFailed = nullptr;
  if (failed) failed();
}

// There is one set of slots, so a new registration replaces the previous one without calling its
// callbacks. Leaving out onFailed also clears any older failure callback.
void RewardAd::GetRewardADConfig(sEventType eventType, VideoRewardCallBackType callBackType,
                                 VideoCheckCallBack callBack, std::function<void()> onFailed) {
  type = eventType;
  videoRewardCallBackType = callBackType;
  serveBackData = std::move(callBack);
  serveFailed = std::move(onFailed);
}

void RewardAd::OnPlayStart(const platform::AdCallbackInfo& info) {
  thisADisClick = false;
  // Both fields are known only once playback starts; until then they still describe the previous
  // video.
  adSource = IDConversion(info.networkFirmId);
  videoID = info.networkPlacementId;
}

void RewardAd::OnClicked() {
  if (thisADisClick) return;
  AdMgr::SendType(sEventType::OnRewardAdClick);
  thisADisClick = true;
}

// Taking serveFailed out of its slot while passing it on means a later Failed() cannot call it a
// second time.
void RewardAd::ToSend() {
  // The check's own failure reaches the caller of this video, and only this one.
  STypeFunction::CommonVideoReward(type, videoRewardCallBackType, serveBackData,
                                   std::exchange(serveFailed, nullptr));
  platform::Debug::Log("发送请求结束发送");
}

}  // namespace game
