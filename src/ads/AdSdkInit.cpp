/*
 * Starts the ad SDK and decides when banners, interstitials and rewarded videos may appear. Init
 * sets up the SDK and tries the first loads, while SetCustomData describes the player and requests
 * a rewarded video. The display methods first check that the guide is over, and several also check
 * the player's ad flags, before passing on to the banner, interstitial or reward classes. Rewarded
 * videos are spaced by the time of the last one, and banners by type through hasBannerTypeShow,
 * which tells whether to show one again or make a new one.
 */
#include "ads/AdSdkInit.h"

#include <cmath>

#include "ads/AdUnitIds.h"
#include "ads/BannerAd.h"
#include "ads/InterstitialAd.h"
#include "ads/RewardAd.h"
#include "core/Loom.h"
#include "core/TimeUtil.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Log.h"
#include "session/Utils.h"
#include "state/Global.h"

namespace game {

namespace {

// The pointer refers to the string inside the caller's optional and is valid only as long as that
// lives. Absent and empty texts both give null.
const std::string* NonEmpty(const std::optional<std::string>& text) {
  return text && !text->empty() ? &*text : nullptr;
}

// An empty UserID means the player's data has not been filled in, so the status flags beside it
// are not consulted yet.
bool HaveUserRecord() {
  return !Global::Inst()->userData.sUserData.UserID.empty();
}

}  // namespace

platform::AdSdk* AdSdkInit::Sdk() {
  platform::AdSdk* sdk = platform::AdSdk::Current();
  if (!sdk) platform::Debug::LogWarning("the ad SDK is not there");
  return sdk;
}

bool AdSdkInit::GuideOver() {
  return Fram::Utils::GuideIsOver();
}

bool AdSdkInit::BannersAllowed() {
  return HaveUserRecord() && Global::Inst()->userData.sUserData.BannerStatus == 1;
}

bool AdSdkInit::InterstitialsAllowed() {
  return HaveUserRecord() && Global::Inst()->userData.sUserData.InterStatus == 1;
}

void AdSdkInit::Init(const std::string& channel) {
  platform::AdSdk* sdk = Sdk();
  if (!sdk) return;
  sdk->SetLogDebug(false);
  sdk->SetChannel(channel);
  sdk->Init(AdUnitIds::AppId(), AdUnitIds::AppKey());
  // This loads something only if the SDK already reports itself initialized; otherwise
  // LoadFirstAds has to be called again once it does.
  LoadFirstAds();
}

void AdSdkInit::LoadFirstAds() {
  platform::AdSdk* sdk = platform::AdSdk::Current();
  // The flag is set only after the SDK is found ready, so a call that comes too early does not use
  // up the single load.
  if (firstAdsLoaded_ || !sdk || !sdk->initialized()) return;
  firstAdsLoaded_ = true;
  InterstitialAd::Inst()->loadInterstitialAd();
  for (const auto& [kind, placement] : AdUnitIds::bannerInfo())
    BannerAd::Inst()->loadBannerAd(kind, placement);
}

void AdSdkInit::SetCustomData(int32_t quality, int32_t riskLevel,
                              const std::optional<std::string>& custom1,
                              const std::optional<std::string>& custom2,
                              const std::optional<std::string>& custom3) {
  // This is a reference to the map AdUnitIds holds, so changes stay there. Quality and riskLevel
  // are rewritten by each call, but an absent or empty custom field keeps its earlier value.
  auto& data = AdUnitIds::customData();
  switch (quality) {
    case 2:
      data["quality"] = "high";
      break;
    case 1:
      data["quality"] = "middle";
      break;
    case 0:
      data["quality"] = "low";
      break;
    default:
      data["quality"] = "";
      break;
  }
  switch (riskLevel) {
    case 3:
      data["riskLevel"] = "high";
      break;
    case 2:
      data["riskLevel"] = "middlehigh";
      break;
    case 1:
      data["riskLevel"] = "middle";
      break;
    // Unlike quality, where 0 means "low", a risk level of 0 has no name of its own and gives an
    // empty text.
    default:
      data["riskLevel"] = "";
      break;
  }
  if (const std::string* t = NonEmpty(custom1)) data["customfield1"] = *t;
  if (const std::string* t = NonEmpty(custom2)) data["customfield2"] = *t;
  if (const std::string* t = NonEmpty(custom3)) data["customfield3"] = *t;
  if (platform::AdSdk* sdk = Sdk()) sdk->SetCustomData(AdUnitIds::RewardPlacementId(), data);
  // The video is requested after the custom data is set, so the request is made with the new
  // values in place.
  RewardAd::Inst()->loadVideo();
}

bool AdSdkInit::RewardCoolDownOver() const {
  // Before the first video there is no time to measure from, so nothing has to be waited for.
  if (!lastGetRewardVideoTime) return true;
  const int64_t elapsed = TimeUtil::GetTimeStamp() - *lastGetRewardVideoTime;
  // The comparison is strict: with cVideoCD at 30, an elapsed time of 30 still refuses and 31
  // passes.
  return elapsed > Global::Inst()->gameConfig.cVideoCD;
}

bool AdSdkInit::PlayADRew() {
  // A refused request leaves the time alone, so tapping again does not push the wait back.
  if (!RewardCoolDownOver()) return false;
  // The wait counts from the moment the show is requested, not from the end of the video.
  lastGetRewardVideoTime = TimeUtil::GetTimeStamp();
  RewardAd::Inst()->ShowReward();
  return true;
}

// Derives the height from the screen width for the three known types. At a width of 1080, type 500
// gives 720, type 300 gives 540 and type 100 gives 162; another type is returned unchanged as its
// own height.
int32_t AdSdkInit::BannerHeight(int32_t bannerType) {
  const float w = static_cast<float>(platform::Screen::width());
  switch (bannerType) {
    case 500:
      return static_cast<int32_t>(std::lround(w / 1.5f));
    case 300:
      return static_cast<int32_t>(std::lround(w * 0.5f));
    case 100:
      return static_cast<int32_t>(std::lround(w / 6.6666665f));
    default:
      return bannerType;
  }
}

// Returns the signed height the banner takes: positive for one at the top, negative for one at the
// bottom, and 0 when no banner is allowed or the guide is not over. An interstitial may be
// scheduled even when the banner is not allowed.
int32_t AdSdkInit::PlayBannerAndInt() {
  if (!GuideOver()) return 0;
  int32_t offset = 0;
  const int32_t kLong = static_cast<int32_t>(BannerHeightType::Long);
  if (BannersAllowed()) {
    BannerAd* banner = BannerAd::Inst();
    const int32_t height = BannerHeight(kLong);
    if (banner->hasBannerTypeShow[BannerHeightType::Long]) {
      banner->ReShowBanner(kLong);
      offset = banner->thisPos == 1 ? height : -height;
    } else {
      // With isChide set the banner keeps its last side, where thisPos 1 is the top; otherwise
      // IsTopBanner chooses the side from the configured rate.
      const bool top = banner->isChide
                           ? banner->thisPos == 1
                           : banner->IsTopBanner(Global::Inst()->gameConfig.cTopBannerRate);
      if (top) {
        offset = height;
        PlayTopBanner(kLong);
      } else {
        offset = -height;
        PlayBottomBanner(kLong);
      }
    }
  }
  if (InterstitialsAllowed()) ScheduleInterstitial();
  return offset;
}

void AdSdkInit::PlayTopBanner(int32_t bannerType) {
  PlayBanner(bannerType, true);
}

void AdSdkInit::PlayBottomBanner(int32_t bannerType) {
  PlayBanner(bannerType, false);
}

void AdSdkInit::PlayBanner(int32_t bannerType, bool top) {
  if (!GuideOver() || !BannersAllowed()) return;
  BannerAd* banner = BannerAd::Inst();
  // A type marked as showable again returns through ReShowBanner, and `top` then has no effect;
  // the side matters only for a new banner.
  if (banner->hasBannerTypeShow[static_cast<BannerHeightType>(bannerType)])
    banner->ReShowBanner(bannerType);
  else if (top)
    banner->ShowTopBanner(bannerType);
  else
    banner->ShowBottomBanner(bannerType);
  // Remembered so that a caller such as AbnormalView can hide the current banner without knowing
  // its type.
  hideCurrent = bannerType;
}

void AdSdkInit::HideBanner(int32_t bannerType) {
  if (!GuideOver()) return;
  Global::Inst()->isHaveBanner = false;
  BannerAd* banner = BannerAd::Inst();
  // The result decides both the action and the flag: true hides the banner and marks it for
  // ReShowBanner next time, false cleans it and makes the next call create a new one.
  const bool same = banner->CompareLast();
  if (same)
    banner->HideBanner(bannerType);
  else
    banner->CleanBanner(bannerType);
  banner->hasBannerTypeShow[static_cast<BannerHeightType>(bannerType)] = same;
}

void AdSdkInit::PlayADInt() {
  if (!GuideOver()) return;
  ScheduleInterstitial();
}

void AdSdkInit::ScheduleInterstitial() {
  // Half of the configured delay is used, so a value of 3 waits 1.5.
  const float delay = Global::Inst()->gameConfig.cWindow_Delay_UP * 0.5f;
  // The lambda captures nothing and fetches the instance when it runs, so it holds no pointer
  // during the wait.
  Loom::QueueOnMainThread([](const std::any&) { AdSdkInit::Inst()->DelayShowInt(); }, {}, delay);
}

void AdSdkInit::DelayShowInt() {
  InterstitialAd::Inst()->ShowIntersitial();
}

void AdSdkInit::PlayADQuanpin() {
  if (!GuideOver()) return;
  QuanpinAD::Inst()->RefreshQuanpinAD();
}

}  // namespace game
