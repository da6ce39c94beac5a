#include "launch/AdsViewBindings.h"

#include "ads/AdSdkInit.h"
#include "ads/RewardAd.h"
#include "ads/RewardView.h"
#include "ads/UICurrencyCollect.h"
#include "core/BindResource.h"
#include "net/NetHooks.h"
#include "ui/UILayer.h"

namespace game {

void RegisterAdsViews() {
  BindResourceTable::Register<RewardView>(UIPath::REWARDVIEW, 0);
  BindResourceTable::Register<RewardViewController>(UIPath::REWARDVIEW, 1);
  UICurrencyCollect::Register();

  NetHooks& hooks = NetHooks::Get();
  hooks.preloadRewardVideo = [] { RewardAd::Inst()->loadVideo(); };
  hooks.setAdCustomData = [](const UserInfoSheet& user) {
    AdSdkInit::Inst()->SetCustomData(user.quality, user.RiskLevel, user.customfield1,
                                     user.customfield2, user.customfield3);
  };
  // The launch may have started the SDK already: the first interstitial and banner follow.
  AdSdkInit::Inst()->LoadFirstAds();
}

}  // namespace game
