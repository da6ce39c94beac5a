/*
 * Prints one ready-made request for a test player. It finds or registers the player in a single
 * write, builds an address with the player's identity as the first query value, and lets
 * BuildRequest encrypt it.
 */
#include "server/SampleRequest.h"

#include "data/records/LoginRecords.h"
#include "server/Accounts.h"
#include "server/Endpoint.h"
#include "server/RequestBuilder.h"
#include "server/WeChatStandIn.h"

namespace server {

void WriteSampleRequest(const Config& config, Store& store, int64_t now,
                        const std::string& identity, const std::string& path,
                        const std::string& query, const std::string& gameVer, std::ostream& out) {
  Player player;
  // Write returns only after the commit, so the player is filled in, and known to the server,
  // before the request is built from it.
  store.Write([&](StoreTx& tx) {
    std::string openid = StandInOpenId(config, identity);
    if (std::optional<Player> existing = tx.FindPlayerByOpenId(openid)) {
      player = *existing;  // keep the token, so earlier samples stay valid
      return;
    }
    player = RegisterPlayer(tx, config, openid, StandInUnionId(config, identity), identity,
                            config.PublicUrl("wx/headimg/" + openid + ".png"), now);
    tx.UpdatePlayer(player);
  });

  std::string userId = std::to_string(player.id);
  std::string address = path + "?verifyinfo=";
  // These two paths send a whole login record as verifyinfo; the others send the short identity
  // text.
  if (path == "data/GetUserData" || path == "data/GetUserDataWithDraw") {
    game::ReturningPlayerLogin login;
    login.UserID = userId;
    login.TokenID = player.token;
    login.game_ver = gameVer;
    address += game::DumpRecord(login);
  } else {
    address += VerifyInfoText(userId, player.token, gameVer);
  }
  // Each piece of the query needs a "=", otherwise BuildRequest throws and nothing is printed.
  if (!query.empty()) address += "&" + query;
  BuiltRequest request = BuildRequest(address, userId, player.token);
  out << "path=/" << request.path << "\n"
      << "key=" << request.key << "\n"
      << "authorization=" << request.authorization << "\n"
      << "body=" << request.body << "\n";
}

}  // namespace server
