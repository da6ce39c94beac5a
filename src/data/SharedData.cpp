/*
 * Builds one JSON object with UserID, TokenID and GameTime, all three as text.
 */
#include "data/SharedData.h"

namespace game {

nlohmann::ordered_json SaveJson(const std::string& userId, const std::string& tokenId,
                                int64_t now) {
  return {{"UserID", userId}, {"TokenID", tokenId}, {"GameTime", std::to_string(now)}};
}

}  // namespace game
