// The ad ids of the game: the SDK's app id and key and every placement id, all read from the
// client settings ("adAppId", "adAppKey", "adRewardPlacementId", "adBannerPlacementId",
// "adInterstitialPlacementId", "adFullScreenPlacementId"), and the rewarded placement's
// custom data.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "ads/AdTypes.h"

namespace game {

class AdUnitIds {
 public:
  static std::string AppId();
  static std::string AppKey();
  // Banner placement per banner kind; one entry, `BannerHeightType::Long`.
  static std::map<int32_t, std::string> bannerInfo();
  static std::string InterstitialPlacementId();
  static std::string FullScreenPlacementId();
  // The player record's `PositionId` when present, else the built-in rewarded placement.
  static std::string RewardPlacementId();
  static std::string GetRewardPlacementId();

  // Custom data of the rewarded placement; starts with "quality" and "riskLevel" empty.
  static std::map<std::string, std::string>& customData();
  // Back to the starting custom data (tests).
  static void ResetForTests();
};

}  // namespace game
