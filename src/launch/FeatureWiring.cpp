#include "launch/FeatureWiring.h"

#include "ads/AdMgr.h"
#include "ads/UICurrencyCollect.h"
#include "features/FeatureHooks.h"
#include "ui/UIAniTools.h"

namespace game {

void WireFeatures() {
  // The coupons and diamonds of a reward fly to the HUD with the reward layer's animator.
  UIAniTools* fly = UIAniTools::Inst();
  if (!fly->makeCollector)
    fly->makeCollector = [](platform::GameObject& layer) -> ICurrencyCollect* {
      return layer.AddComponent<UICurrencyCollect>();
    };
  FeatureHooks& hooks = FeatureHooks::Get();
  if (!hooks.playRewardVideo)
    hooks.playRewardVideo = [](sEventType type, std::function<void()> onReward) {
      return AdMgr::PlayAD(type, VideoRewardCallBackType::Common,
                           [onReward = std::move(onReward)](const RewardVideoCheckBack&) {
                             if (onReward) onReward();
                           });
    };
}

}  // namespace game
