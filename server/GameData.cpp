/*
 * Hands out and replaces a player's saved text without looking inside it; only its size is
 * checked. Both endpoints read the request first, then identify the player and touch the save
 * within one transaction.
 */
#include "server/GameData.h"

#include "data/records/AccountReplies.h"
#include "data/records/Requests.h"
#include "server/Identity.h"
#include "server/Protocol.h"

namespace server {
namespace {

std::string GetGameData(Call& call, Context& context) {
  auto request = ReadBody<game::VerifiedRequest>(call, {"verifyinfo"});
  game::GUserData reply;
  context.store.Read([&](StoreTx& tx) {
    Player player = CheckPlayer(tx, call, request.verifyinfo);
    // A player who never saved gets an empty text: the game then keeps the farm it starts
    // new players with.
    if (std::optional<SavedGame> saved = tx.GameData(player.id)) reply.data = saved->data;
  });
  return WholeReply(reply);
}

std::string Save(Call& call, Context& context) {
  auto request = ReadBody<game::SaveRequest>(call, {"verifyinfo", "data"});
  // The limit counts bytes, not characters, and a save of exactly maxBytes passes. Checking here
  // keeps an oversized save from taking a write.
  if (request.data.size() > context.config.gameData.maxBytes)
    throw Refusal(code::kGameDataTooLarge, "存档数据过大，保存失败");
  context.store.Write([&](StoreTx& tx) {
    // Throws before SaveGameData runs, so a refused call leaves the stored save alone.
    Player player = CheckPlayer(tx, call, request.verifyinfo);
    tx.SaveGameData(player.id, SavedGame{request.data, call.now});
  });
  game::S2CData reply;
  reply.code = "0";
  reply.msg = "保存成功";
  return game::DumpRecord(reply);
}

}  // namespace

void AddGameDataRoutes(Routes& routes, Context& context) {
  routes.emplace_back("data/GetGameData", [&](Call& call) { return GetGameData(call, context); });
  routes.emplace_back("Data/Save", [&](Call& call) { return Save(call, context); });
}

}  // namespace server
