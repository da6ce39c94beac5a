/*
 * Serves the daily-reward tiers and a player's progress towards them, and applies a draw to that
 * progress. Progress is stored by tier id, but replies name it by position in sort order, so the
 * progress query and the draw share one ordering and one key format. The two routes only read the
 * store; a draw writes through its caller's transaction.
 */
#include "server/DailyRewards.h"

#include <algorithm>

#include "data/records/CashReplies.h"
#include "data/records/Requests.h"
#include "server/Identity.h"
#include "server/PlayerRules.h"
#include "server/Protocol.h"

namespace server {
namespace {

std::vector<Tier> DisplayOrder(const Config& config) {
  std::vector<Tier> tiers = config.dailyReward.tiers;
  // Stable, so tiers with equal sort values keep their configured order and their keys.
  std::stable_sort(tiers.begin(), tiers.end(),
                   [](const Tier& a, const Tier& b) { return a.sort < b.sort; });
  return tiers;
}

std::string AmountKey(size_t position) {
  return "QueryMoney" + std::to_string(position + 1);
}

std::string GetDailyRewardConfig(Call& call, Context& context) {
  auto request = ReadBody<game::VerifiedRequest>(call, {"verifyinfo"});
  context.store.Read([&](StoreTx& tx) { CheckPlayer(tx, call, request.verifyinfo); });
  game::DailyRewardSheet sheet;
  for (const Tier& tier : context.config.dailyReward.tiers)
    sheet.data.push_back({{"id", static_cast<float>(tier.id)},
                          {"amount", static_cast<float>(tier.amountFen)},
                          {"sort", static_cast<float>(tier.sort)}});
  return WholeReply(sheet);
}

std::string GetDailyRewardData(Call& call, Context& context) {
  auto request = ReadBody<game::VerifiedRequest>(call, {"verifyinfo"});
  game::DailyRewardUserInfoSheet sheet;
  context.store.Read([&](StoreTx& tx) {
    Player player = CheckPlayer(tx, call, request.verifyinfo);
    std::map<int32_t, int64_t> progress = tx.DailyProgress(player.id);
    std::vector<Tier> tiers = DisplayOrder(context.config);
    // A tier with no stored progress reads as 0, because the map's [] inserts a zero.
    for (size_t i = 0; i < tiers.size(); ++i)
      sheet.data.Set(AmountKey(i), static_cast<float>(progress[tiers[i].id]));
  });
  return WholeReply(sheet);
}

}  // namespace

game::TextMap<int32_t> DrawDailyReward(StoreTx& tx, Player& player, const Config& config) {
  if (player.drawsToday >= config.dailyReward.drawsPerDay)
    throw Refusal(code::kDailyLimit, "今日领取次数已用完，明天再来吧");
  // Changes only the caller's Player object; this function does not store it.
  ++player.drawsToday;
  std::map<int32_t, int64_t> progress = tx.DailyProgress(player.id);
  std::vector<Tier> tiers = DisplayOrder(config);
  game::TextMap<int32_t> amounts;
  for (size_t i = 0; i < tiers.size(); ++i) {
    // Progress counts 100 to the fen: a tier of 30 fen is full at 3000.
    int64_t target = static_cast<int64_t>(tiers[i].amountFen) * 100;
    // Each tier gets its own draw, capped at its target: 2950 plus 80 stops at 3000.
    int64_t now = std::min(target, progress[tiers[i].id] + Draw(config.dailyReward.perDraw));
    tx.SetDailyProgress(player.id, tiers[i].id, now);
    amounts.Set(AmountKey(i), static_cast<int32_t>(now));
  }
  return amounts;
}

// The handlers hold the context by reference, so it must outlive the routes.
void AddDailyRewardRoutes(Routes& routes, Context& context) {
  routes.emplace_back("config/GetDailyRewardConfig",
                      [&](Call& call) { return GetDailyRewardConfig(call, context); });
  routes.emplace_back("data/GetDailyRewardData",
                      [&](Call& call) { return GetDailyRewardData(call, context); });
}

}  // namespace server
