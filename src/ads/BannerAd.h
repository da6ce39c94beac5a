// The banner at the top or bottom of the screen while a popup is open. A banner that is only
// hidden comes back unchanged at the same position; when the next position drawn differs, it
// is removed and loaded again.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "ads/AdTypes.h"
#include "core/Singleton.h"

namespace game {

class BannerAd final : public NormalSingleton<BannerAd> {
 public:
  int32_t lastPos = 0;  // position of the banner last shown: 1 top, 0 bottom
  int32_t thisPos = 0;  // position drawn for the next banner
  bool isChide = false;
  bool thisADisClick = false;
  std::map<BannerHeightType, bool> hasBannerTypeShow{{BannerHeightType::Long, false}};
  // Draws an integer from 1 to 10 (tests put a fixed sequence here).
  std::function<int32_t()> draw;

  void loadBannerAd(int32_t bannerType, const std::string& placementId);
  void ShowTopBanner(int32_t bannerType);
  void ShowBottomBanner(int32_t bannerType);
  void ReShowBanner(int32_t bannerType);
  void HideBanner(int32_t bannerType);
  void CleanBanner(int32_t bannerType);
  // The placement's status says "isReady" true.
  bool IsBannerReday(int32_t bannerType) const;
  bool IsTopBanner(int32_t rate);
  bool CompareLast();

  // The banner events, on the main thread.
  void OnShown();
  void OnClicked();

  static std::string PlacementOf(int32_t bannerType);

 private:
  friend class NormalSingleton<BannerAd>;
  BannerAd();
  void Show(int32_t bannerType, bool top);
  bool listenerSet_ = false;
};

}  // namespace game
