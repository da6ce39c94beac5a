/*
 * Turns the user id and optional token a request carries into a checked player, refusing through
 * one shared exception before the call is marked with that player.
 */
#include "server/Identity.h"

#include "platform/text/Decimal.h"
#include "server/PlayerRules.h"
#include "server/Protocol.h"

namespace server {
namespace {

[[noreturn]] void NotSignedIn() {
  throw Refusal(code::kNotSignedIn, "登录已失效，请重新登录");
}

}  // namespace

std::optional<int64_t> ParseUserId(std::string_view text) {
  std::optional<int64_t> id = platform::ParseDecimal<int64_t>(text);
  if (!id || *id <= 0) return std::nullopt;
  // Only the id's own decimal text: "0100001" would name the same player with another digest.
  if (std::to_string(*id) != text) return std::nullopt;
  return id;
}

Player CheckPlayer(StoreTx& tx, Call& call, std::string_view userId,
                   std::optional<std::string_view> tokenId) {
  std::optional<int64_t> id = ParseUserId(userId);
  if (!id) NotSignedIn();
  std::optional<Player> player = tx.FindPlayer(*id);
  if (!player) NotSignedIn();
  // The digest is built from the id text as sent, which ParseUserId has already held to its one
  // canonical spelling.
  if (!call.hasAuthorization ||
      !SameSecret(call.authorization, AuthorizationDigest(userId, player->token)))
    NotSignedIn();
  if (tokenId && !SameSecret(*tokenId, player->token)) NotSignedIn();
  // Set only after the checks above pass, so a refused call keeps its earlier playerId.
  call.playerId = player->id;
  BringUpToDate(*player, call.now);
  return *player;
}

}  // namespace server
