// The server's reward requests: the check of an earned rewarded video
// ("Game/RewardVideoCheck"), a plain red envelope ("Game/NormalGetRed") and a change of
// diamonds or experience ("Game/NormalGetRes", negative for a payment). Granted rewards open
// the reward popup, which credits them; a payment runs its callback without a popup.
//
// Each request keeps its own event, amount and callback until its reply: two requests of one
// kind in flight do not mix. The static fields describe the latest request of each kind.
#pragma once

#include <cstdint>
#include <functional>

#include "ads/AdTypes.h"
#include "net/EventTypes.h"
#include "net/HttpCallBackArgs.h"

namespace game {

class STypeFunction {
 public:
  using Done = std::function<void()>;

  // ---- the latest request of each kind ----
  static inline VideoCheckCallBack VideoRewardCallBack;
  static inline VideoRewardCallBackType _videoRewardCallBackType = VideoRewardCallBackType::Common;
  static inline sEventType _Reward_sEventType = sEventType::SignIn;
  static inline Done CommonGetRedCallBack;
  static inline sEventType _CommonGetRed_sEventType = sEventType::SignIn;
  static inline bool _CommonGetRedIsSend = false;
  static inline Done CommonGetDiamondCallBack;
  static inline sEventType _CommonGetRes_sEventType = sEventType::SignIn;
  static inline bool _CommonGetResIsSend = false;
  static inline int32_t diamondNum = 0;
  static inline AddRewardType _addRewardType = AddRewardType::Exp;
  static inline AddRewardGetDiamond addRewardGetDiamond;

  // The server check of an earned video, sent once (never re-sent). On the reply: the
  // allowance is updated, the callback gets the record, the event is recorded and a `Common`
  // reward opens the reward popup.
  // `onFailed`: the check was refused or lost (no reward).
  static void CommonVideoReward(sEventType type, VideoRewardCallBackType callBackType,
                                VideoCheckCallBack callBack, Done onFailed = {});
  // A plain red envelope: `callBack` runs when granted; `isSend` records the event then.
  static void CommonGetRed(sEventType type, Done callBack, bool isSend);
  // A change of `num` (negative: a payment) of a resource; `callBack` runs when granted.
  static void CommonGetRes(sEventType type, AddRewardType addRewardType, int32_t num, Done callBack,
                           bool isSend);
};

}  // namespace game
