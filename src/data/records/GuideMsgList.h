// The guide tip table "Data/GuideMsg": one tip text per guide step.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/records/RecordJson.h"

namespace game {

struct GuideMsg {
  int32_t msgTipID = 0;  // the guide step
  // The tip text, "_", then where it sits around the guide button as decimal text.
  std::string tipDescription;

  bool operator==(const GuideMsg&) const = default;
};
IDLEFARM_JSON_RECORD(GuideMsg);

struct GuideMsgList {
  std::vector<GuideMsg> msgs;

  bool operator==(const GuideMsgList&) const = default;
};
IDLEFARM_JSON_RECORD(GuideMsgList);

}  // namespace game
