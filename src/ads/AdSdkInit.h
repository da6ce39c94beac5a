// The game's front of the ad SDK: the launch set-up (log off, channel, app id and key, the
// first interstitial and banner loads), the player's ad profile as custom data of the
// rewarded placement, the rewarded-video cool-down, and the banner, interstitial and
// full-screen plays the popups ask for. Banners and interstitials follow the server's
// `BannerStatus` and `InterStatus` of the player record, and nothing of these is shown before
// the guide is over.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "ads/AdTypes.h"
#include "core/Singleton.h"
#include "platform/ads/AdSdk.h"

namespace game {

class AdSdkInit final : public NormalSingleton<AdSdkInit> {
 public:
  // Unix seconds of the last rewarded video that passed the cool-down; none at first.
  std::optional<int64_t> lastGetRewardVideoTime;
  // The banner kind last shown.
  int32_t hideCurrent = static_cast<int32_t>(BannerHeightType::Long);

  // The SDK stand-in of the process, or none (then every operation only logs).
  static platform::AdSdk* Sdk();

  void Init(const std::string& channel);
  // The first interstitial and banner loads of the launch, once the SDK is initialised; only
  // once per run.
  void LoadFirstAds();
  // Quality 2/1/0 → "high"/"middle"/"low"; risk 3/2/1 → "high"/"middlehigh"/"middle"; any
  // other value → empty; non-empty custom texts as "customfield1…3". Set as the rewarded
  // placement's custom data, then a video is loaded.
  void SetCustomData(int32_t quality, int32_t riskLevel, const std::optional<std::string>& custom1,
                     const std::optional<std::string>& custom2,
                     const std::optional<std::string>& custom3);

  // Whether the cool-down (`cVideoCD` seconds) lets a video be shown now. The first request
  // of the run always passes.
  bool RewardCoolDownOver() const;
  // Shows the loaded video when the cool-down is over and notes the time; false (and the time
  // left as it was) inside the cool-down.
  bool PlayADRew();

  // A banner and a delayed interstitial for a popup that opens; the banner's height offset:
  // positive for a top banner, negative for a bottom one, 0 for none.
  int32_t PlayBannerAndInt();
  void HideBanner(int32_t bannerType);
  void PlayTopBanner(int32_t bannerType);
  void PlayBottomBanner(int32_t bannerType);
  // After the guide: an interstitial `cWindow_Delay_UP` × 0.5 seconds later.
  void PlayADInt();
  void DelayShowInt();
  // After the guide: every second call shows a full-screen ad.
  void PlayADQuanpin();

  // The banner's height for a banner kind on the current screen.
  static int32_t BannerHeight(int32_t bannerType);
  // Guide over and the player record allows banners / interstitials.
  static bool GuideOver();
  static bool BannersAllowed();
  static bool InterstitialsAllowed();

 private:
  friend class NormalSingleton<AdSdkInit>;
  AdSdkInit() = default;
  void ScheduleInterstitial();
  // Shows the banner of a kind again where it was shown, or else at the top or the bottom.
  void PlayBanner(int32_t bannerType, bool top);
  bool firstAdsLoaded_ = false;
};

}  // namespace game
