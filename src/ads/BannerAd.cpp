/*
 * Loads, shows, hides and replaces the banner of a kind through the SDK, and reports its shown and
 * clicked events. A show request goes through a readiness check first and turns into a load when
 * nothing is ready. SDK events arrive on another thread and are queued to the main thread before
 * they touch this object. IsTopBanner and CompareLast draw positions into lastPos and thisPos,
 * which Show later brings into line.
 */
#include "ads/BannerAd.h"

#include <nlohmann/json.hpp>
#include <random>

#include "ads/AdMgr.h"
#include "ads/AdSdkInit.h"
#include "ads/AdUnitIds.h"
#include "core/Loom.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Log.h"
#include "state/Global.h"

namespace game {

namespace {

int32_t DrawOneToTen() {
  static std::mt19937 random{std::random_device{}()};
  return std::uniform_int_distribution<int32_t>(1, 10)(random);
}

// The SDK calls from its own thread: the event runs on the main thread.
template <class F>
void OnMain(F f) {
  Loom::QueueOnMainThread([f](const std::any&) { f(); }, {});
}

}  // namespace

BannerAd::BannerAd() : draw(&DrawOneToTen) {}

// An unknown kind gives an empty id rather than an error.
std::string BannerAd::PlacementOf(int32_t bannerType) {
  auto info = AdUnitIds::bannerInfo();
  auto it = info.find(bannerType);
  return it == info.end() ? std::string() : it->second;
}

void BannerAd::loadBannerAd(int32_t bannerType, const std::string& placementId) {
  platform::AdSdk* sdk = AdSdkInit::Sdk();
  if (!sdk) return;
  // The flag is set only after an SDK was found, so a call made without one leaves the listener to
  // a later load.
  if (!listenerSet_) {
    platform::AdListener l;
    l.onShown = [](const platform::AdCallbackInfo&) {
      OnMain([] { BannerAd::Inst()->OnShown(); });
    };
    l.onClicked = [](const platform::AdCallbackInfo&) {
      OnMain([] { BannerAd::Inst()->OnClicked(); });
    };
    l.onLoadFailed = [](const std::string& p, const std::string& code, const std::string& msg) {
      platform::Debug::Log("banner load failed " + p + " " + code + " " + msg);
    };
    sdk->SetBannerListener(std::move(l));
    listenerSet_ = true;
  }
  const int32_t width = platform::Screen::width();
  const int32_t height = AdSdkInit::BannerHeight(bannerType);
  sdk->LoadBanner(placementId,
                  {{"banner_ad_size", std::to_string(width) + "x" + std::to_string(height)}});
}

bool BannerAd::IsBannerReday(int32_t bannerType) const {
  platform::AdSdk* sdk = AdSdkInit::Sdk();
  if (!sdk) return false;
  // Parsing with exceptions off turns malformed text into a non-object, which counts as not ready.
  // The value may be a JSON boolean or a string: true dumps as "true" and "True" is accepted too,
  // while 1 dumps as "1" and is refused.
  const auto status =
      nlohmann::json::parse(sdk->BannerStatus(PlacementOf(bannerType)), nullptr, false);
  if (!status.is_object() || !status.contains("isReady")) return false;
  const auto& ready = status["isReady"];
  const std::string text = ready.is_string() ? ready.get<std::string>() : ready.dump();
  return text == "true" || text == "True";
}

void BannerAd::Show(int32_t bannerType, bool top) {
  platform::AdSdk* sdk = AdSdkInit::Sdk();
  if (!sdk) return;
  // This call then only loads: no banner appears and isHaveBanner keeps its value, so the caller
  // has to ask again later.
  if (!IsBannerReday(bannerType)) {
    loadBannerAd(bannerType, PlacementOf(bannerType));
    return;
  }
  // Once CompareLast has drawn a position, the one being shown becomes the one the next comparison
  // is made against.
  if (isChide) lastPos = thisPos;
  Global::Inst()->isHaveBanner = true;
  sdk->ShowBanner(PlacementOf(bannerType),
                  top ? platform::BannerPosition::Top : platform::BannerPosition::Bottom);
}

void BannerAd::ShowTopBanner(int32_t bannerType) {
  Show(bannerType, true);
}
void BannerAd::ShowBottomBanner(int32_t bannerType) {
  Show(bannerType, false);
}

void BannerAd::ReShowBanner(int32_t bannerType) {
  Global::Inst()->isHaveBanner = true;
  if (platform::AdSdk* sdk = AdSdkInit::Sdk()) sdk->ReShowBanner(PlacementOf(bannerType));
}

void BannerAd::HideBanner(int32_t bannerType) {
  if (!AdUnitIds::bannerInfo().count(bannerType)) return;
  if (platform::AdSdk* sdk = AdSdkInit::Sdk()) sdk->HideBanner(PlacementOf(bannerType));
}

void BannerAd::CleanBanner(int32_t bannerType) {
  platform::AdSdk* sdk = AdSdkInit::Sdk();
  if (!sdk) return;
  sdk->RemoveBanner(PlacementOf(bannerType));
  if (AdSdkInit::BannersAllowed()) loadBannerAd(bannerType, PlacementOf(bannerType));
}

// One draw serves both results, so they cannot come from different numbers. With cTopBannerRate 3,
// a draw of 3 sets lastPos to 1 and a draw of 4 sets it to 0.
bool BannerAd::IsTopBanner(int32_t rate) {
  const int32_t r = draw();
  lastPos = Global::Inst()->gameConfig.cTopBannerRate >= r ? 1 : 0;
  return rate >= r;
}

// Leaves lastPos alone, since the drawn position counts as shown only when Show takes it over.
bool BannerAd::CompareLast() {
  isChide = true;
  const int32_t r = draw();
  thisPos = Global::Inst()->gameConfig.cTopBannerRate >= r ? 1 : 0;
  return lastPos == thisPos;
}

void BannerAd::OnShown() {
  Global::Inst()->isHaveBanner = true;
  AdMgr::SendType(sEventType::OnBannerAdShow);
  thisADisClick = false;
}

// Counts one click per showing; OnShown opens the count again.
void BannerAd::OnClicked() {
  if (thisADisClick) return;
  thisADisClick = true;
  AdMgr::SendType(sEventType::OnBannerAdClick);
}

}  // namespace game
