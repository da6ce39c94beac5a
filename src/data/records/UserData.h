// The player data the game keeps in its global state: the level worked out from the
// experience, the server player record and the client player record.
#pragma once

#include <cstdint>

#include "data/records/CUserData.h"
#include "data/records/UserInfoSheet.h"

namespace game {

struct UserData : CData {
  int32_t level = 1;
  UserInfoSheet sUserData;
  CUserData cUserData;

  bool operator==(const UserData&) const = default;
};
IDLEFARM_JSON_RECORD(UserData);

}  // namespace game
