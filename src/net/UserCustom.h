// The identity text every game-server request carries as its "verifyinfo":
// {"UserID":U,"TokenID":"T","game_ver":"G"}, and with the time ,"GameTime":"S" (the save).
#pragma once

#include <string>

namespace game {

class UserCustom {
 public:
  // From the stored ids and the game version; `isTime` adds the current Unix seconds.
  static std::string GetUser_TokenID(bool isTime = false);
};

}  // namespace game
