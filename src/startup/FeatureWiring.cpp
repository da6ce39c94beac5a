/*
 * Fills the reward-video hook with a call to AdMgr that drops the callback's details and just
 * reports the reward.
 */
#include "startup/FeatureWiring.h"

#include "ads/AdMgr.h"
#include "features/FeatureHooks.h"

namespace game {

void WireFeatures() {
  FeatureHooks& hooks = FeatureHooks::Get();
  // A hook that is already set is kept.
  if (!hooks.playRewardVideo)
    hooks.playRewardVideo = [](sEventType type, std::function<void()> onReward) {
      return AdMgr::PlayAD(type, VideoRewardCallBackType::Common,
                           [onReward = std::move(onReward)](const RewardVideoCheckBack&) {
                             if (onReward) onReward();
                           });
    };
}

}  // namespace game
