// The rewarded video of the SDK: loading for the placement, showing with a fresh ad key
// announced to the server, and the listener. The SDK calls the listener from its own thread;
// every event that the game acts on is brought to the main thread first.
#pragma once

#include <functional>
#include <string>

#include "ads/AdTypes.h"
#include "core/Singleton.h"
#include "net/EventTypes.h"
#include "net/HttpCallBackArgs.h"
#include "platform/ads/AdSdk.h"

namespace game {

class RewardAd final : public NormalSingleton<RewardAd> {
 public:
  std::string mPlacementId_rewardvideo_all;
  std::string adSource;  // "tencent", "kuaishou" or "pangle" for the current video
  std::string videoID;   // the ad network's placement id of the current video
  std::string id;        // the ad key of the current video
  bool thisADisClick = false;

  static inline sEventType type = sEventType::SignIn;
  static inline VideoRewardCallBackType videoRewardCallBackType = VideoRewardCallBackType::Common;
  static inline VideoCheckCallBack serveBackData;
  // Told when the current video ends without a confirmed reward.
  static inline std::function<void()> serveFailed;

  void loadVideo();
  void ShowReward();
  void GetRewardADConfig(sEventType eventType, VideoRewardCallBackType callBackType,
                         VideoCheckCallBack callBack, std::function<void()> onFailed = {});
  // The current video ends without a confirmed reward: its caller is told once.
  static void Failed();

  // The name of an ad network: 8 "tencent", 28 "kuaishou", any other "pangle".
  static std::string IDConversion(int networkFirmId);

  // ---- the listener's events on the main thread ----
  void OnPlayStart(const platform::AdCallbackInfo& info);
  void OnClicked();
  // The earned reward goes to the server check.
  void ToSend();
  // The key request of the current video: the video shows once the server gave its key.
  void OnKey(const HttpCallBackArgs& args);

 private:
  friend class NormalSingleton<RewardAd>;
  RewardAd();
  void SetListener();
};

}  // namespace game
