// What the daily tasks need from the rewarded-video flow, set by the launch (launch/LayerHooks):
// a hook left empty means no video can be played (the chests stay closed).
#pragma once

#include <functional>

#include "net/EventTypes.h"

namespace game {

struct FeatureHooks {
  // Plays a rewarded video for `type` with the common presentation; `onReward` runs once the
  // server has confirmed the reward. False when no video was started.
  std::function<bool(sEventType type, std::function<void()> onReward)> playRewardVideo;

  static FeatureHooks& Get();
  static void Reset() { Get() = {}; }
};

}  // namespace game
