// The small kinds the rewarded-video flow, the reward popup and the other ad formats share:
// how a confirmed video reward is presented, the resource of a resource request, a granted
// amount for the popup, the popup's reward kinds and the banner kinds.
#pragma once

#include <cstdint>
#include <functional>

#include "data/records/RewardReplies.h"

namespace game {

// How a confirmed video reward is presented: only `Common` opens the reward popup; the other
// kinds leave it to the caller's callback.
enum class VideoRewardCallBackType : int32_t {
  LuckyWheel = 0,
  DailyBonus = 1,
  Common = 2,
  Guide = 3
};

// The "ResType" of a resource request.
enum class AddRewardType : int32_t { Exp = 0, Diamond = 1 };

// A granted amount of diamonds or experience, for the reward popup.
struct AddRewardGetDiamond {
  int32_t addRewardType = static_cast<int32_t>(AddRewardType::Exp);
  int32_t addExp = 0;
  int32_t addDiamond = 0;
};

// The kind of reward handed to the reward popup, with the data that comes with it:
// `Red` a NormalGetRed, `Diamond` an AddRewardGetDiamond, `VideoRewardData` a
// RewardVideoCheckBack, `FreeR_D` an int32_t of red envelopes.
enum class RewardType : int32_t { Red = 0, Diamond = 1, VideoRewardData = 2, FreeR_D = 3 };

// Banner kinds; the value is the banner's height rule.
enum class BannerHeightType : int32_t { Long = 500 };

// The callback of a confirmed video reward.
using VideoCheckCallBack = std::function<void(const RewardVideoCheckBack&)>;

}  // namespace game
