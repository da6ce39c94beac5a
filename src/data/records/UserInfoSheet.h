// The server player record: currencies, allowances, account status and ad settings, sent at
// every login ("data" of the register and user-data replies).
#pragma once

#include <cstdint>
#include <string>

#include "data/records/PopupTexts.h"
#include "data/records/S2CData.h"

namespace game {

struct UserInfoSheet : S2CData {
  std::string UserID;
  std::string TokenID;
  int32_t RewardRedCount = 0;  // rewarded videos still allowed today
  int32_t CommonRedCount = 0;
  int32_t CommonExpCount = 0;
  int32_t DailyHTSYCount = 0;
  int32_t CommonDiamondCount = 0;
  int32_t Diamond = 0;
  int32_t Exp = 0;
  int32_t Red = 0;  // red-envelope coupons, 100 to the fen
  int32_t TxRed = 0;
  int32_t QueryTimes = 0;  // daily-reward draws left
  int32_t LuckyWheelCount = 0;
  int32_t LandCount = 0;
  int32_t NewUserCount = 0;
  std::string ServerTime;     // decimal Unix seconds, as text
  std::string LastLoginTime;  // decimal Unix seconds, as text
  int32_t Valid = 0;          // 0: the account is not valid
  std::string PositionId;     // empty when the server sent none
  int32_t ShareUserCount = 0;
  int32_t status = 0;
  PopupTexts popUpContent;  // texts of the status popup
  float TJHC = 0;           // treasure-bowl goal progress, fen
  std::string Channel;
  int32_t RiskLevel = 0;
  int32_t quality = 0;
  std::string customfield1;
  std::string customfield2;
  std::string customfield3;
  int32_t InterStatus = 0;
  int32_t BannerStatus = 0;
  int32_t checkJbpTjhcShowUser = 0;

  bool operator==(const UserInfoSheet&) const = default;
};
IDLEFARM_JSON_RECORD(UserInfoSheet);

}  // namespace game
