/*
 * Records cash-outs and moves them between held, paid and rejected. Withdrawal tiers, daily-reward
 * tiers and prizes each create a record whose first state depends on the same amount test, and
 * Decide later settles the held ones. What a request takes at creation (coupons for a withdrawal
 * tier, progress for a daily one, nothing for a prize) is what a rejection must give back, so the
 * two sides have to change together. Player and record are updated within one store transaction,
 * and the list replies are built from the same records.
 */
#include "server/Withdrawals.h"

#include <algorithm>

#include "data/records/CashReplies.h"
#include "data/records/Requests.h"
#include "server/Identity.h"
#include "server/PlayerRules.h"
#include "server/Protocol.h"

namespace server {
namespace {

constexpr int64_t kCouponsPerFen = 100;

// Takes a copy, so the configured list keeps its own order, and the stable sort leaves tiers with
// equal "sort" values as configured. The list shown to the game and the next-tier rule both use
// this order and must not drift apart.
std::vector<Tier> SortedTiers(std::vector<Tier> tiers) {
  std::stable_sort(tiers.begin(), tiers.end(),
                   [](const Tier& a, const Tier& b) { return a.sort < b.sort; });
  return tiers;
}

// The result points into the given vector, so that vector must outlive it; WithdrawTier keeps its
// sorted copy in a local for this reason.
const Tier* FindTier(const std::vector<Tier>& tiers, int32_t id) {
  for (const Tier& tier : tiers)
    if (tier.id == id) return &tier;
  return nullptr;
}

// A float holds whole numbers exactly up to 16,777,216; larger ids or amounts could be rounded.
game::TierRecord TierRecordOf(const Tier& tier) {
  return game::TierRecord{{"id", static_cast<float>(tier.id)},
                          {"amount", static_cast<float>(tier.amountFen)},
                          {"sort", static_cast<float>(tier.sort)}};
}

// An amount equal to the limit is not held: with a limit of 500 fen, 500 is paid at once and 501
// waits.
bool Held(const Config& config, int32_t amountFen) {
  return amountFen > config.withdrawal.reviewAboveFen;
}

std::optional<int32_t> ParseTierId(const std::string& text) {
  std::optional<int64_t> id = ParseUserId(text);  // the same shape: a positive decimal
  // Checked before narrowing, so 2147483648 is refused instead of turning into another id.
  if (!id || *id > INT32_MAX) return std::nullopt;
  return static_cast<int32_t>(*id);
}

std::string GetWithdrawConfig(Call& call, Context& context) {
  auto request = ReadBody<game::VerifiedRequest>(call, {"verifyinfo"});
  game::TXConfigSheet sheet;
  for (const Tier& tier : SortedTiers(context.config.withdrawal.tiers))
    sheet.commonconfig.push_back(TierRecordOf(tier));
  context.store.Read([&](StoreTx& tx) {
    Player player = CheckPlayer(tx, call, request.verifyinfo);
    std::vector<Tier> order = SortedTiers(context.config.withdrawal.tiers);
    std::vector<Withdrawal> mine = tx.PlayerWithdrawals(player.id);
    // Paid tiers in display order, as the list marks the first N tiers as withdrawn.
    for (const Tier& tier : order)
      for (const Withdrawal& w : mine)
        if (w.kind == WithdrawalKind::kTier && w.tierId == tier.id &&
            w.state == WithdrawalState::kPaid)
          sheet.olreadytx.push_back(tier.id);
    // WithdrawTier refuses a new request while a tier is held, so this loop normally finds one
    // match at most. Held daily rewards and prizes are left out, as their ids belong to other
    // lists.
    for (const Withdrawal& w : mine)
      if (w.kind == WithdrawalKind::kTier && w.state == WithdrawalState::kHeld)
        sheet.checkingid = std::to_string(w.tierId);
  });
  return DataReply(sheet);
}

game::WithDrawal Answer(bool success, std::string message) {
  game::WithDrawal answer;
  answer.data.success = success;
  answer.data.msg = std::move(message);
  return answer;
}

// Refuses by throwing, before anything is written. The order of the checks picks the message the
// player sees, and a rejected record blocks nothing, so that tier can be requested again.
game::WithDrawal WithdrawTier(StoreTx& tx, Player& player, const Config& config, int32_t tierId,
                              int64_t now) {
  std::vector<Tier> order = SortedTiers(config.withdrawal.tiers);
  const Tier* tier = FindTier(order, tierId);
  if (!tier) throw Refusal(code::kUnknownTier, "提现档位不存在");
  std::vector<Withdrawal> mine = tx.PlayerWithdrawals(player.id);
  auto taken = [&](int32_t id) {
    return std::any_of(mine.begin(), mine.end(), [&](const Withdrawal& w) {
      return w.kind == WithdrawalKind::kTier && w.tierId == id &&
             (w.state == WithdrawalState::kPaid || w.state == WithdrawalState::kHeld);
    });
  };
  // Has to come before the taken() test, which counts held tiers as well: asking again for a held
  // tier would otherwise be answered as already withdrawn.
  if (std::any_of(mine.begin(), mine.end(), [](const Withdrawal& w) {
        return w.kind == WithdrawalKind::kTier && w.state == WithdrawalState::kHeld;
      }))
    throw Refusal(code::kUnderReview, "提现审核中，请耐心等待");
  if (taken(tierId)) throw Refusal(code::kTierPaid, "该档位已提现");
  // The first tier in display order that is neither paid nor held. With tiers 1, 2, 3 and tier 1
  // paid, only 2 passes; a request for 3 is refused.
  auto next = std::find_if(order.begin(), order.end(), [&](const Tier& t) { return !taken(t.id); });
  if (next == order.end() || next->id != tierId)
    throw Refusal(code::kNotNextTier, "请先完成前一档提现");
  // Computed in 64 bits: 30,000,000 fen are 3,000,000,000 coupons, more than an int32_t holds.
  int64_t coupons = static_cast<int64_t>(tier->amountFen) * kCouponsPerFen;
  if (player.red < coupons) throw Refusal(code::kNotEnoughCoupons, "红包券不足，继续加油吧");

  Withdrawal w;
  w.playerId = player.id;
  w.kind = WithdrawalKind::kTier;
  w.tierId = tier->id;
  w.amountFen = tier->amountFen;
  w.coupons = coupons;
  w.createdAt = now;
  // The coupons leave the balance whether the record is held or paid, so they cannot be spent
  // during the wait. withdrawnRed grows only on payment; for a held tier Decide adds it on
  // approval.
  player.red -= coupons;
  if (Held(config, tier->amountFen)) {
    w.state = WithdrawalState::kHeld;
    tx.InsertWithdrawal(w);
    tx.UpdatePlayer(player);
    // No success: the game shows the tier as under review.
    return Answer(false, "提现申请已提交，请等待审核");
  }
  w.state = WithdrawalState::kPaid;
  w.decidedAt = now;
  tx.InsertWithdrawal(w);
  player.withdrawnRed += coupons;
  tx.UpdatePlayer(player);
  return Answer(true, "提现成功");
}

// Daily tiers have no order among themselves, and a tier can be cashed again once its progress
// refills. The coupon balance is not touched; only the tier's progress pays for it.
game::WithDrawal CashDailyTier(StoreTx& tx, Player& player, const Config& config, int32_t tierId,
                               int64_t now) {
  const Tier* tier = FindTier(config.dailyReward.tiers, tierId);
  if (!tier) throw Refusal(code::kUnknownTier, "提现档位不存在");
  int64_t target = static_cast<int64_t>(tier->amountFen) * kCouponsPerFen;
  // A tier without stored progress reads as 0 through the map's operator[], which is below any
  // positive target.
  std::map<int32_t, int64_t> progress = tx.DailyProgress(player.id);
  if (progress[tier->id] < target) throw Refusal(code::kTargetNotReached, "进度未满，暂时不能提现");
  // Subtracts the target instead of clearing, so a surplus is kept: a 30 fen tier needs 3000, and
  // progress of 3500 leaves 500.
  tx.SetDailyProgress(player.id, tier->id, progress[tier->id] - target);

  Withdrawal w;
  w.playerId = player.id;
  w.kind = WithdrawalKind::kDailyReward;
  w.tierId = tier->id;
  w.amountFen = tier->amountFen;
  w.createdAt = now;
  w.state = Held(config, tier->amountFen) ? WithdrawalState::kHeld : WithdrawalState::kPaid;
  if (w.state == WithdrawalState::kPaid) w.decidedAt = now;
  tx.InsertWithdrawal(w);
  // The daily reward shows the message of a successful answer only, so a held cash-out is
  // still a success for it.
  return Answer(true,
                w.state == WithdrawalState::kPaid ? "提现成功" : "提现申请已提交，请等待审核");
}

// Type "1" means a withdrawal tier and "0" a daily-reward tier; the same id number can exist in
// both lists. Malformed input is rejected before the write transaction opens.
std::string WithDrawal(Call& call, Context& context) {
  auto request =
      ReadBody<game::WithDrawalRequest>(call, {"verifyinfo", "WithDrawalType", "WithDrawalID"});
  std::optional<int32_t> tierId = ParseTierId(request.WithDrawalID);
  if (!tierId) throw BadRequest("WithDrawalID must be a tier id");
  if (request.WithDrawalType != "0" && request.WithDrawalType != "1")
    throw BadRequest("WithDrawalType must be 0 or 1");
  game::WithDrawal answer;
  context.store.Write([&](StoreTx& tx) {
    Player player = CheckPlayer(tx, call, request.verifyinfo);
    RequireNotBlocked(player);
    answer = request.WithDrawalType == "1"
                 ? WithdrawTier(tx, player, context.config, *tierId, call.now)
                 : CashDailyTier(tx, player, context.config, *tierId, call.now);
  });
  return WholeReply(answer);
}

std::string GetTXData(Call& call, Context& context) {
  auto request = ReadBody<game::VerifiedRequest>(call, {"verifyinfo"});
  game::GetTXData reply;
  context.store.Read([&](StoreTx& tx) {
    // Called only for its check; the list itself does not depend on who asks.
    CheckPlayer(tx, call, request.verifyinfo);
    for (const PaidWithdrawal& w : tx.RecentPaid(context.config.withdrawal.recordsShown))
      reply.data.push_back({{"amount", std::to_string(w.amountFen)},
                            {"headurl", w.headurl},
                            {"nickname", w.nickname},
                            {"optime", std::to_string(w.paidAt)}});
  });
  return WholeReply(reply);
}

// Covers paid records of every kind, walking the stored list from its end. The time shown is that
// of the decision, so a record that was held carries its approval time, not its request time.
std::string GetSelfTXData(Call& call, Context& context) {
  auto request = ReadBody<game::VerifiedRequest>(call, {"verifyinfo"});
  game::GetSelfTXData reply;
  context.store.Read([&](StoreTx& tx) {
    Player player = CheckPlayer(tx, call, request.verifyinfo);
    std::vector<Withdrawal> mine = tx.PlayerWithdrawals(player.id);
    for (auto it = mine.rbegin(); it != mine.rend(); ++it)
      if (it->state == WithdrawalState::kPaid)
        reply.data.push_back(
            {{"amount", std::to_string(it->amountFen)}, {"optime", std::to_string(it->decidedAt)}});
  });
  return WholeReply(reply);
}

std::optional<Withdrawal> Decide(Store& store, int64_t id, int64_t now, bool approve,
                                 const std::string& note) {
  std::optional<Withdrawal> decided;
  store.Write([&](StoreTx& tx) {
    std::optional<Withdrawal> w = tx.FindWithdrawal(id);
    // Tested inside the write transaction, so a second decision on the same id finds the record no
    // longer held, changes nothing and returns none.
    if (!w || w->state != WithdrawalState::kHeld) return;
    std::optional<Player> player = tx.FindPlayer(w->playerId);
    if (!player) return;
    w->decidedAt = now;
    w->note = note;
    if (approve) {
      w->state = WithdrawalState::kPaid;
      // The coupons were already taken at the request, so approval only adds them to the withdrawn
      // total.
      if (w->kind == WithdrawalKind::kTier) player->withdrawnRed += w->coupons;
    } else {
      w->state = WithdrawalState::kRejected;
      if (w->kind == WithdrawalKind::kTier) player->red += w->coupons;
      if (w->kind == WithdrawalKind::kDailyReward) {
        std::map<int32_t, int64_t> progress = tx.DailyProgress(player->id);
        // Adds to the current progress because more may have been collected since. If 3500 was
        // cashed down to 500 and then grew to 700, rejecting a 30 fen tier makes it 3700.
        tx.SetDailyProgress(
            player->id, w->tierId,
            progress[w->tierId] + static_cast<int64_t>(w->amountFen) * kCouponsPerFen);
      }
    }
    tx.UpdateWithdrawal(*w);
    tx.UpdatePlayer(*player);
    decided = w;
  });
  return decided;
}

}  // namespace

// Runs in the caller's transaction, so the prize and its record are stored together. The prize id
// goes into tierId, which is why readers of that field must check the kind first.
void PayPrize(StoreTx& tx, const Player& player, const Config& config, int32_t prizeId,
              int32_t amountFen, int64_t now) {
  Withdrawal w;
  w.playerId = player.id;
  w.kind = WithdrawalKind::kChipPrize;
  w.tierId = prizeId;
  w.amountFen = amountFen;
  w.createdAt = now;
  w.state = Held(config, amountFen) ? WithdrawalState::kHeld : WithdrawalState::kPaid;
  if (w.state == WithdrawalState::kPaid) w.decidedAt = now;
  tx.InsertWithdrawal(w);
}

std::optional<Withdrawal> ApproveWithdrawal(Store& store, int64_t id, int64_t now) {
  return Decide(store, id, now, true, "");
}

std::optional<Withdrawal> RejectWithdrawal(Store& store, int64_t id, int64_t now,
                                           const std::string& note) {
  return Decide(store, id, now, false, note);
}

// The handlers keep a reference to the context, so it must outlive the routes.
void AddWithdrawalRoutes(Routes& routes, Context& context) {
  routes.emplace_back("config/GetWithdrawConfig",
                      [&](Call& call) { return GetWithdrawConfig(call, context); });
  routes.emplace_back("Game/WithDrawal", [&](Call& call) { return WithDrawal(call, context); });
  routes.emplace_back("data/GetTXData", [&](Call& call) { return GetTXData(call, context); });
  routes.emplace_back("data/GetSelfTXData",
                      [&](Call& call) { return GetSelfTXData(call, context); });
}

}  // namespace server
