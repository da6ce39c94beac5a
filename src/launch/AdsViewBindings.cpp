#include "launch/AdsViewBindings.h"

#include "ads/AdSdkInit.h"
#include "ads/RewardView.h"
#include "ads/UICurrencyCollect.h"
#include "core/BindResource.h"
#include "ui/UILayer.h"

namespace game {

void RegisterAdsViews() {
  BindResourceTable::Register<RewardView>(UIPath::REWARDVIEW, 0);
  BindResourceTable::Register<RewardViewController>(UIPath::REWARDVIEW, 1);
  UICurrencyCollect::Register();

  // The launch may have started the SDK already: the first interstitial and banner follow.
  AdSdkInit::Inst()->LoadFirstAds();
}

}  // namespace game
