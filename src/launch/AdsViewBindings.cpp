#include "launch/AdsViewBindings.h"

#include "ads/AdSdkInit.h"
#include "ads/RewardView.h"
#include "ads/UICurrencyCollect.h"
#include "core/BindResource.h"
#include "ui/UILayer.h"

namespace game {

void RegisterAdsViews() {
  BindResourceTable::Register<RewardView>(UIPath::REWARDVIEW, BindSlot::View);
  BindResourceTable::Register<RewardViewController>(UIPath::REWARDVIEW, BindSlot::Controller);
  UICurrencyCollect::Register();

  // The launch may have started the SDK already: the first interstitial and banner follow.
  AdSdkInit::Inst()->LoadFirstAds();
}

}  // namespace game
