// The identity object every game-server request carries as its "verifyinfo":
// {"UserID":U,"TokenID":"T","game_ver":"G"} and, for the save request, ,"GameTime":"S".
#pragma once

#include <optional>
#include <string>

#include "data/records/RecordJson.h"

namespace game {

struct VerifyInfo {
  // The stored user id. It travels as a bare JSON number; an id that is not a decimal
  // integer is written as a JSON string instead, so the text stays valid JSON and the server
  // refuses it as a wrong type. Reading accepts only a number.
  std::string UserID;
  std::string TokenID;
  std::string game_ver;
  // Current Unix time in whole seconds as decimal text; only the save request sends it.
  std::optional<std::string> GameTime;

  bool operator==(const VerifyInfo&) const = default;
};
IDLEFARM_JSON_RECORD(VerifyInfo);

}  // namespace game
