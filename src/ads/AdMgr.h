// The entry of every rewarded video: a feature asks for a video with the kind of event, the
// way the reward is presented and a callback for the reward the server confirms.
//
//   AdMgr::PlayAD(sEventType::RewardGetCows, VideoRewardCallBackType::Common,
//                 [](const RewardVideoCheckBack& back) { /* collect the cow */ });
//
// PlayAD refuses, with a tip, when the daily allowance is used up, the network is down, no
// video is loaded or the previous video was too recent; it answers true only when a video is
// really about to be shown.
#pragma once

#include <string>

#include "ads/AdTypes.h"
#include "net/EventTypes.h"

namespace game {

class AdMgr {
 public:
  // The combined callback (feature, then the daily-task hook) of the video being played.
  static inline VideoCheckCallBack _callBack;

  // True when a video is about to be shown; false (after a tip) otherwise. After a true,
  // either `callBack` gets the server's confirmation or `onFailed` runs: the server refused
  // or lost the video's key or its check, or the video closed without its reward. A caller
  // waiting on the video (the guide) gives the player the way on there.
  static bool PlayAD(sEventType type, VideoRewardCallBackType callBackType,
                     VideoCheckCallBack callBack, std::function<void()> onFailed = {});
  // Records an event at the server ("Event/Record"); a rewarded-video click carries the
  // network placement id of the playing video.
  static void SendType(sEventType type);
  // Reports one watched video to the daily tasks (task "20000") and clears `_callBack`.
  static void TaskFun(const RewardVideoCheckBack& back);

  // The tips of the refusals.
  static constexpr const char* kTipNoAllowance = "今日激励视频观看次数已达上限";
  static constexpr const char* kTipNoNetwork = "请检查您的设备是否链接网络";
  static constexpr const char* kTipNotReady = "广告加载中，请稍后再试";
  static constexpr const char* kTipCoolDown = "视频观看过于频繁，请稍后再试";
  // The daily task that counts watched videos.
  static constexpr const char* kVideoTaskKey = "20000";
};

}  // namespace game
