/*
 * Applies day changes and expired freezes to a player, draws random grant amounts and fills the
 * record sent to the game. BringUpToDate has to run first: the block checks, VideosLeft and
 * PlayerSheet take the player as const and trust the stored counters and status, so yesterday's
 * counts or an expired freeze would still apply. The draws share one random generator per thread
 * and need no lock.
 */
#include "server/PlayerRules.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <random>

#include "platform/crypto/Random.h"
#include "server/Clock.h"
#include "server/Refusal.h"

namespace server {

bool BringUpToDate(Player& player, int64_t now) {
  bool changed = false;
  int64_t today = GameDay(now);
  if (player.day != today) {
    player.day = today;
    player.videosToday = 0;
    player.wheelSpinsToday = 0;
    player.drawsToday = 0;
    player.crabsToday = 0;
    changed = true;
  }
  // A freeze with freezeUntil at 0 has no end and stays, as do statuses 8 and 9. The freeze is
  // over at the very moment now equals freezeUntil. Clearing statusContent also removes the popup,
  // because ReadPopup turns empty text into no popup.
  if (player.status == 7 && player.freezeUntil > 0 && now >= player.freezeUntil) {
    player.status = 0;
    player.statusContent.clear();
    player.freezeUntil = 0;
    changed = true;
  }
  return changed;
}

bool IsBlocked(const Player& player) {
  return player.status == 7 || player.status == 8 || player.status == 9;
}

void RequireNotBlocked(const Player& player) {
  if (IsBlocked(player)) throw Refusal(code::kAccountBlocked, "账号异常，暂时无法领取奖励");
}

int32_t VideosLeft(const Player& player, const Config& config) {
  // The floor at 0 matters when the configured allowance is lower than what was already used: 10
  // allowed and 12 watched gives 0, not -2.
  return std::max(0, config.video.dailyAllowance - player.videosToday);
}

namespace {

// Amounts are drawn from a generator per thread, seeded from the system's secure source: a
// draw is a few nanoseconds, where a call into the secure source costs microseconds inside
// the one-at-a-time writes.
std::mt19937_64& Generator() {
  // The lambda runs once per thread, on its first draw; later calls reuse the advanced state, so
  // reseeding costs nothing per draw.
  thread_local std::mt19937_64 generator = [] {
    std::string seed = platform::crypto::RandomBytes(32);
    std::seed_seq sequence(seed.begin(), seed.end());
    return std::mt19937_64(sequence);
  }();
  return generator;
}

}  // namespace

int32_t Draw(Range range) {
  // A range with one value or with its ends swapped gives min; the distribution is undefined when
  // min exceeds max. Otherwise both ends can be drawn.
  if (range.max <= range.min) return range.min;
  return std::uniform_int_distribution<int32_t>(range.min, range.max)(Generator());
}

int32_t Draw(const RedRange& red) {
  return Chance(red.rarePercent) ? Draw(red.rare) : Draw(red.usual);
}

bool Chance(int32_t percent) {
  if (percent <= 0) return false;
  if (percent >= 100) return true;
  // The draw is one of 100 values, so 30 percent succeeds on 0 to 29.
  return std::uniform_int_distribution<int32_t>(0, 99)(Generator()) < percent;
}

uint32_t DrawBelow(uint32_t bound) {
  return std::uniform_int_distribution<uint32_t>(0, bound - 1)(Generator());
}

game::PopupTexts ReadPopup(const std::string& json) {
  if (json.empty()) return std::nullopt;
  // With exceptions off, malformed JSON yields a discarded value, which is not an object and so
  // also ends as no popup.
  auto parsed = nlohmann::json::parse(json, nullptr, false);
  if (!parsed.is_object()) return std::nullopt;
  game::TextMap<std::string> texts;
  for (const auto& [key, value] : parsed.items())
    texts.Set(key, value.is_string() ? value.get<std::string>() : value.dump());
  return texts;
}

std::string WritePopup(const game::TextMap<std::string>& texts) {
  // Starting from an explicit object makes an empty map "{}" rather than "null", which ReadPopup
  // would reject.
  nlohmann::ordered_json json = nlohmann::ordered_json::object();
  for (const auto& [key, value] : texts) json[key] = value;
  return json.dump();
}

game::UserInfoSheet PlayerSheet(const Player& player, const Config& config, int64_t now,
                                int32_t invitedCount) {
  game::UserInfoSheet sheet;
  sheet.UserID = std::to_string(player.id);
  sheet.TokenID = player.token;
  // The game gets what is left today, not what was used: 5 draws per day with 2 taken is sent as
  // 3.
  sheet.RewardRedCount = VideosLeft(player, config);
  sheet.DailyHTSYCount = std::max(0, config.crab.dailyCount - player.crabsToday);
  sheet.Diamond = static_cast<int32_t>(player.diamond);
  sheet.Exp = static_cast<int32_t>(player.exp);
  sheet.Red = static_cast<int32_t>(player.red);
  sheet.TxRed = static_cast<int32_t>(player.withdrawnRed);
  sheet.QueryTimes = std::max(0, config.dailyReward.drawsPerDay - player.drawsToday);
  sheet.LuckyWheelCount = std::max(0, config.luckyWheel.spinsPerDay - player.wheelSpinsToday);
  sheet.LandCount = config.player.landCount;
  sheet.NewUserCount = player.guideRedPaid ? 1 : 0;
  sheet.ServerTime = std::to_string(now);
  sheet.LastLoginTime = std::to_string(player.lastLoginAt);
  sheet.Valid = player.valid;
  sheet.PositionId = config.player.positionId;
  sheet.ShareUserCount = invitedCount;
  sheet.status = player.status;
  sheet.popUpContent = ReadPopup(player.statusContent);
  sheet.TJHC = static_cast<float>(player.tjhcFen);
  sheet.Channel = player.channel;
  sheet.RiskLevel = config.player.riskLevel;
  sheet.quality = config.player.quality;
  sheet.customfield1 = config.player.customfield1;
  sheet.customfield2 = config.player.customfield2;
  sheet.customfield3 = config.player.customfield3;
  sheet.InterStatus = config.ads.interStatus;
  sheet.BannerStatus = config.ads.bannerStatus;
  sheet.checkJbpTjhcShowUser = config.player.showTreasureBowl;
  return sheet;
}

}  // namespace server
