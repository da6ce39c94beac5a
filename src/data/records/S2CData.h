// The envelope every game-server reply comes in, {"code","msg","data"}, which every reply
// record derives from, and the empty marker base of the records the client keeps.
#pragma once

#include <string>

#include "data/records/RecordJson.h"

namespace game {

// Marker base of the client's own records (the player record, the farm, the land table).
struct CData {
  bool operator==(const CData&) const = default;
};

struct S2CData {
  // "0" is success. Read from text or from a JSON number (a reply with code 0 as a number
  // counts as "0"); always written as text.
  std::string code;
  std::string msg;

  bool operator==(const S2CData&) const = default;
};
IDLEFARM_JSON_RECORD(S2CData);

}  // namespace game
