// Who is calling. A request names its player by user id and (in its verifyinfo) token; the
// "authorization" header must be MD5(user id + first 8 characters of the player's current
// token) and the token must be the current one. A failure of any of these is one refusal, so
// the reply does not tell which part was wrong.
#pragma once

#include <optional>
#include <string_view>

#include "data/records/VerifyInfo.h"
#include "server/Endpoint.h"

namespace server {

// The player named by the user id, checked against the "authorization" header and, when
// given, the token. Brings the player's daily counters up to date in memory.
Player CheckPlayer(StoreTx& tx, Call& call, std::string_view userId,
                   std::optional<std::string_view> tokenId);

// The same for the usual verifyinfo object.
inline Player CheckPlayer(StoreTx& tx, Call& call, const game::VerifyInfo& verify) {
  return CheckPlayer(tx, call, verify.UserID, verify.TokenID);
}

// The decimal user id, or none for any other text.
std::optional<int64_t> ParseUserId(std::string_view text);

}  // namespace server
