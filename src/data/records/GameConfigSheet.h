// The server game configuration, fetched at boot ("data" of the game-configuration reply).
// Its inherited `msg` is the text of the update view.
#pragma once

#include <cstdint>
#include <string>

#include "data/records/S2CData.h"
#include "data/records/TextMap.h"

namespace game {

struct GameConfigSheet : S2CData {
  int32_t cVideoCD = 0;  // minimum seconds between two rewarded videos
  int32_t cFarmBannerRate = 0;
  int32_t cNormalSellInterADRate = 0;
  int32_t cSuperSellInterADRate = 0;
  int32_t cFeedMax = 0;
  int32_t cPlantClickMoneyLimit = 0;
  int32_t cPlantClickDiamondLimit = 0;
  int32_t cPlantClickMoneyValue = 0;
  int32_t cPlantClickDiamondValue = 0;
  int32_t cVideoDiamond = 0;
  int32_t cHideShowSplash = 0;
  std::string cAndroidCloseVersion;
  float cWindow_Delay_UP = 0;  // seconds
  float cWindow_Delay_UP1 = 0;
  int32_t success = 0;  // 1: a new version must be installed
  std::string apk_url;
  int32_t reward_ad_button_cycletime = 0;
  // Growth seconds per animal id (the id as decimal text), in the reply's order: the breeding
  // list follows it.
  TextMap<int32_t> cGrowTime;
  int32_t aliyun_protected_open = 0;
  int32_t cShareOpen = 0;
  int32_t cTopBannerRate = 0;
  int32_t cUnValidTopBannerRate = 0;
  int32_t cDailyOpen = 0;
  int32_t cRegisterAliyunRiskOpen = 0;
  int32_t cPrivacyOpen = 0;

  bool operator==(const GameConfigSheet&) const = default;
};
IDLEFARM_JSON_RECORD(GameConfigSheet);

}  // namespace game
