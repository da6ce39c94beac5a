// The client player record: the farm, the daily task and sign-in state and the guide
// progress. The client saves it locally ("Data.json") and on the server.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "data/records/FarmRecords.h"
#include "data/records/S2CData.h"

namespace game {

struct CUserData : CData {
  std::map<int32_t, Land> gLands;  // land index → land and its animals
  int32_t gDaySmallRed = 0;
  int32_t gDaySmallExp = 0;
  int32_t gDaySmallDiamond = 0;
  int32_t gSignInDay = 0;    // day of the seven-day cycle to sign next (0 … 6)
  std::string gSignInTime;   // Unix seconds of the last sign-in, as text
  int32_t todayLogined = 0;  // 1 once today's sign-in is done
  std::map<int32_t, int32_t> gDailyTaskReceiveArr;   // task id → 1 when claimed today
  std::map<int32_t, int32_t> gDailyTaskProgressArr;  // task id → count today
  // Progress chest threshold (0.2, 0.4, 0.6, 0.8, 1) → 1 when claimed today; written with
  // the shortest decimal text of the float ("0.2", "1").
  std::map<float, int32_t> gDailyTaskProgressClickArr;
  float TaskProgress = 0;         // today's daily task progress, from 0
  int32_t gMainTaskProgress = 0;  // 1 once the guide is over
  int32_t gDayVideoCount = 0;
  std::map<int32_t, int32_t> AnimalLeft;  // animal kind → breeds still allowed today
  std::string LoginTime;                  // Unix seconds of the last daily reset, as text
  int32_t Level_5 = 0;                    // 1 once the level-5 scene was shown
  int32_t Level_10 = 0;                   // 1 once the level-10 scene was shown

  bool operator==(const CUserData&) const = default;
};
IDLEFARM_JSON_RECORD(CUserData);

}  // namespace game
