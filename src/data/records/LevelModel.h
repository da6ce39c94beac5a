// The level table "Data/Level": experience thresholds per player level.
#pragma once

#include <cstdint>
#include <vector>

#include "data/records/RecordJson.h"

namespace game {

struct LevelData {
  int32_t level = 0;
  float exp = 0;       // experience needed within this level to reach the next one
  float totalExp = 0;  // experience total at which this level is left

  bool operator==(const LevelData&) const = default;
};
IDLEFARM_JSON_RECORD(LevelData);

struct LevelModel {
  std::vector<LevelData> levelDatas;  // ascending level order

  bool operator==(const LevelModel&) const = default;
};
IDLEFARM_JSON_RECORD(LevelModel);

}  // namespace game
