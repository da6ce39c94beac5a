/*
 * Keeps each player's piece collections and TJHC balance, and turns full collections into prize
 * payments. Both the bowl answer and the grants begin with CurrentChips, which brings the stored
 * periods up to date, and then work on its vector, where index i belongs to
 * config.chips.prizes[i]. Chip states are saved here as they change. TJHC money is changed on the
 * Player in memory, so the caller of a grant has to save that player in the same transaction.
 */
#include "server/Chips.h"

#include <algorithm>

#include "data/records/Requests.h"
#include "server/Identity.h"
#include "server/PlayerRules.h"
#include "server/Png.h"
#include "server/Protocol.h"
#include "server/Withdrawals.h"

namespace server {
namespace {

// The player's state of every category, in prize order: missing categories start now,
// categories whose time is up are renewed (and saved).
std::vector<ChipState> CurrentChips(StoreTx& tx, const Player& player, const Config& config,
                                    int64_t now) {
  // Building the result from the configured prizes, not from the stored rows, is what makes its
  // indexes match config.chips.prizes. Stored categories that are no longer configured are left
  // out.
  std::vector<ChipState> stored = tx.Chips(player.id);
  std::vector<ChipState> out;
  for (const ChipPrize& prize : config.chips.prizes) {
    auto it = std::find_if(stored.begin(), stored.end(),
                           [&](const ChipState& c) { return c.category == prize.category; });
    ChipState chip = it != stored.end() ? *it : ChipState{prize.category, now, 0, false};
    bool changed = it == stored.end();
    // Moves the start by whole periods, so the rhythm stays fixed however late the player returns.
    // With a limit of 259200, a start of 0 and now 600000, two periods have passed: the new start
    // is 518400. The limit must be above 0 because it divides.
    if (now >= chip.periodStart + prize.timeLimitSeconds) {
      int64_t periods = (now - chip.periodStart) / prize.timeLimitSeconds;
      chip.periodStart += periods * prize.timeLimitSeconds;
      chip.pieces = prize.exchangePieces;
      chip.renewed = true;
      changed = true;
    }
    if (changed) tx.SaveChip(player.id, chip);
    out.push_back(chip);
  }
  return out;
}

// Numbers go out as text. `piecesShown` is separate from the chip's own count because the bowl
// answer shows the total and a grant the pieces just earned.
game::PieceRecord PieceRecordOf(const ChipPrize& prize, const ChipState& chip, int64_t now,
                                const Config& config, int32_t piecesShown) {
  game::PieceRecord record;
  record.id = std::to_string(prize.id);
  record.restTime =
      std::to_string(std::max<int64_t>(0, chip.periodStart + prize.timeLimitSeconds - now));
  record.timeLimit = std::to_string(prize.timeLimitSeconds);
  record.pieces = std::to_string(piecesShown);
  record.piecesMax = std::to_string(prize.piecesMax);
  record.category = prize.category;
  record.url = config.PublicUrl("chips/prize/" + std::to_string(prize.id) + ".png");
  record.title = prize.title;
  record.amount = std::to_string(prize.amountYuan);
  record.content = prize.content;
  return record;
}

// Adds pieces to one category; a full set wins the prize and starts the category again.
void AddPieces(StoreTx& tx, Player& player, const Config& config, size_t index, int32_t count,
               std::vector<ChipState>& chips, int64_t now) {
  const ChipPrize& prize = config.chips.prizes[index];
  ChipState& chip = chips[index];
  // Pieces beyond a full set are not carried over: 99 of 100 plus 3 pays the prize and leaves 0.
  // The state is saved after the reset, in the transaction that pays.
  chip.pieces += count;
  if (chip.pieces >= prize.piecesMax) {
    PayPrize(tx, player, config, prize.id, prize.amountYuan * 100, now);
    chip.pieces = 0;
    chip.periodStart = now;
  }
  tx.SaveChip(player.id, chip);
}

// Returns what was really added, which may be less than `fen`: with a goal of 20000, a balance of
// 19995 and 10 fen more, it returns 5.
int32_t AddTjhc(Player& player, const Config& config, int32_t fen) {
  // The balance fills up to the goal, and stops there.
  int64_t ceiling = std::max(0, config.chips.tjhcGoalFen);
  int64_t before = player.tjhcFen;
  player.tjhcFen = std::min<int64_t>(ceiling, player.tjhcFen + fen);
  return static_cast<int32_t>(std::max<int64_t>(0, player.tjhcFen - before));
}

// Needs a write transaction although it answers a query, since periods may be renewed and the
// renewed mark cleared. The mark goes into the reply before it is reset.
std::string GetJBPData(Call& call, Context& context) {
  auto request = ReadBody<game::VerifiedRequest>(call, {"verifyinfo"});
  const Config& config = context.config;
  game::GetJBPDataCheckBack reply;
  context.store.Write([&](StoreTx& tx) {
    Player player = CheckPlayer(tx, call, request.verifyinfo);
    std::vector<ChipState> chips = CurrentChips(tx, player, config, call.now);
    for (size_t i = 0; i < chips.size(); ++i) {
      ChipState& chip = chips[i];
      reply.PieceData.push_back(
          PieceRecordOf(config.chips.prizes[i], chip, call.now, config, chip.pieces));
      reply.UpdatePiece.push_back(game::UpdatePieceRecord{chip.renewed ? "1" : "0", chip.category});
      if (chip.renewed) {
        chip.renewed = false;  // told once
        tx.SaveChip(player.id, chip);
      }
    }
  });
  return DataReply(reply);
}

// Matches the name against the configured prize ids, so any other name gets a 404.
Page PrizePicture(const PageRequest& request, const Context& context) {
  std::string name = request.path.substr(std::string_view("chips/prize/").size());
  for (const ChipPrize& prize : context.config.chips.prizes) {
    if (name != std::to_string(prize.id) + ".png") continue;
    Page page;
    page.contentType = "image/png";
    page.body = EncodePng(Badge("prize-" + prize.category, 160));
    return page;
  }
  return Page::Error(404, "no such picture");
}

}  // namespace

// The piece and the TJHC money are drawn independently, so a video may give both, one or neither.
// DrawBelow picks among the categories with equal weight given to none in particular by the
// configuration.
ChipGrant GrantVideoChips(StoreTx& tx, Player& player, const Config& config, int64_t now) {
  ChipGrant grant;
  if (config.player.showTreasureBowl != 1) return grant;
  if (Chance(config.chips.videoPieceChancePercent)) {
    std::vector<ChipState> chips = CurrentChips(tx, player, config, now);
    size_t index = DrawBelow(static_cast<uint32_t>(chips.size()));
    AddPieces(tx, player, config, index, 1, chips, now);
    grant.pieces.push_back(PieceRecordOf(config.chips.prizes[index], chips[index], now, config, 1));
  }
  if (Chance(config.chips.videoTjhcChancePercent))
    grant.tjhcFen = AddTjhc(player, config, Draw(config.chips.videoTjhcFen));
  return grant;
}

// A piece count of 0 or less skips the pieces, but the TJHC amount is still added.
ChipGrant GrantGuideChips(StoreTx& tx, Player& player, const Config& config, int64_t now) {
  ChipGrant grant;
  std::vector<ChipState> chips = CurrentChips(tx, player, config, now);
  int32_t count = config.chips.guidePiecesPerCategory;
  for (size_t i = 0; i < chips.size() && count > 0; ++i) {
    AddPieces(tx, player, config, i, count, chips, now);
    grant.pieces.push_back(PieceRecordOf(config.chips.prizes[i], chips[i], now, config, count));
  }
  grant.tjhcFen = AddTjhc(player, config, config.chips.guideTjhcFen);
  return grant;
}

// The handlers hold `context` by reference, so it has to outlive both lists.
void AddChipRoutes(Routes& routes, Pages& pages, Context& context) {
  routes.emplace_back("data/GetJBPData", [&](Call& call) { return GetJBPData(call, context); });
  pages.emplace_back("chips/prize/",
                     [&](const PageRequest& request) { return PrizePicture(request, context); });
}

}  // namespace server
