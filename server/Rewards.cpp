/*
 * Decides and books what a player earns from videos, plain grants and the guide. Each handler
 * checks the request first, then does its player work inside one Store write: load and check the
 * player, test the limits, change the copy, save it with UpdatePlayer. A Refusal thrown in that
 * write leaves the stored player as it was. Video rewards take two calls that share the key fields
 * of the player row: RewardVideoFirst stores a key, and RewardVideoCheck uses it up and pays.
 * AddRewardRoutes connects the handlers to their paths.
 */
#include "server/Rewards.h"

#include "data/records/Requests.h"
#include "data/records/RewardReplies.h"
#include "platform/text/Decimal.h"
#include "server/Chips.h"
#include "server/DailyRewards.h"
#include "server/EventTypes.h"
#include "server/Identity.h"
#include "server/PlayerRules.h"
#include "server/Protocol.h"
#include "server/Tokens.h"

namespace server {
namespace {

// Counted in bytes. The ad key is stored in the player's row, so this also bounds what a request
// can put there.
constexpr size_t kMaxAdIdLength = 128;

int32_t ParseNumber(const std::string& text, const char* what) {
  std::optional<int32_t> value = platform::ParseDecimal<int32_t>(text);
  if (!value) throw BadRequest(std::string(what) + " must be a whole number");
  return *value;
}

bool InRange(int32_t value, Range range) {
  // Both ends belong to the range, so a range with min equal to max allows exactly one value.
  return value >= range.min && value <= range.max;
}

[[noreturn]] void AllowanceUsedUp() {
  throw Refusal(code::kVideoAllowance, "今日激励视频观看次数已达上限");
}

// ---- Rewarded videos --------------------------------------------------------------------------

std::string RewardVideoFirst(Call& call, Context& context) {
  auto request = ReadBody<game::RewardVideoFirstRequest>(call, {"verifyinfo", "adId"});
  if (request.adId.empty() || request.adId.size() > kMaxAdIdLength)
    throw BadRequest("adId must be an ad key");
  const Config& config = context.config;
  game::RewardVideoFirst reply;
  std::string skey = RandomToken(32);  // drawn before the write, which runs one at a time
  context.store.Write([&](StoreTx& tx) {
    Player player = CheckPlayer(tx, call, request.verifyinfo);
    RequireNotBlocked(player);
    // Nothing is counted here: videosToday grows only in RewardVideoCheck, so a video that is
    // started but never confirmed costs none of the allowance.
    if (VideosLeft(player, config) <= 0) AllowanceUsedUp();
    // The game waits more than cVideoCD seconds between two videos; the slack absorbs the
    // travel time of the two requests.
    int64_t cooldown = config.gameConfig.cVideoCD - config.video.cooldownSlackSeconds;
    // A lastVideoFirstAt of 0 means no earlier video, so there is nothing to wait for. With a
    // cVideoCD of 30 and a slack of 2 the limit is 28: a request after 27 seconds is refused, one
    // after 28 passes.
    if (player.lastVideoFirstAt > 0 && call.now - player.lastVideoFirstAt < cooldown)
      throw Refusal(code::kVideoCooldown, "观看太频繁，请稍后再试");
    // One key at a time: a new video replaces the key of one that was never confirmed.
    player.skey = skey;
    // The ad key and the time are kept beside the key because RewardVideoCheck compares both: the
    // key counts only for this ad and only for skeyTtlSeconds.
    player.skeyAdId = request.adId;
    player.skeyIssuedAt = call.now;
    player.lastVideoFirstAt = call.now;
    tx.UpdatePlayer(player);
    reply.skey = player.skey;
  });
  return DataReply(reply);
}

// Picks a prize with a chance in proportion to its weight, by walking the list and taking each
// weight off the pick. With weights 1, 2 and 7 the total is 10; a pick of 5 becomes 4, then 2,
// which is below 7, so the third prize wins. The list must not be empty.
WheelPrize SpinWheel(const Config& config) {
  uint32_t total = 0;
  for (const WheelPrize& prize : config.luckyWheel.prizes)
    total += static_cast<uint32_t>(prize.weight);
  uint32_t pick = DrawBelow(total);
  for (const WheelPrize& prize : config.luckyWheel.prizes) {
    if (pick < static_cast<uint32_t>(prize.weight)) return prize;
    pick -= static_cast<uint32_t>(prize.weight);
  }
  // Reached only if the pick was not below the sum of the weights.
  return config.luckyWheel.prizes.back();
}

// Fills the reply only. RewardVideoCheck adds these amounts to the balances afterwards, so adding
// them here as well would pay twice.
void Pay(game::RewardVideoCheckBack& back, const Grant& grant) {
  back.Red = Draw(grant.red);
  back.Exp = Draw(grant.exp);
  back.Diamond = Draw(grant.diamond);
}

// The reward of one accepted video, by event kind.
void DecideVideoReward(StoreTx& tx, Player& player, const Config& config, int type,
                       const std::string& name, const VideoRule& rule, int64_t now,
                       game::RewardVideoCheckBack& back) {
  bool firstTime = false;
  switch (type) {
    case event::kSignIn:
      // Refusals in this function come before the caller's UpdatePlayer, so the key and the video
      // already taken off the player's copy are not lost in the store.
      if (player.lastSignInDay == player.day)
        throw Refusal(code::kAlreadyDone, "今天已经签到过了，明天再来吧");
      // signInDay is the position in a cycle of seven rewards: at 6 the last one is paid and the
      // position returns to 0. A skipped day does not move it here.
      back.Red = config.signIn.rewards[static_cast<size_t>(player.signInDay) % 7];
      player.signInDay = (player.signInDay + 1) % 7;
      player.lastSignInDay = player.day;
      break;
    case event::kLuckyWheel: {
      if (player.wheelSpinsToday >= config.luckyWheel.spinsPerDay)
        throw Refusal(code::kDailyLimit, "今日转盘次数已用完，明天再来吧");
      ++player.wheelSpinsToday;
      WheelPrize prize = SpinWheel(config);
      back.Red = prize.red;
      back.Diamond = prize.diamond;
      break;
    }
    case event::kDailyBonus:
      back.QueryData = DrawDailyReward(tx, player, config);
      break;
    case event::kGetCrab:
      if (player.crabsToday >= config.crab.dailyCount)
        throw Refusal(code::kDailyLimit, "今日螃蟹奖励次数已用完");
      ++player.crabsToday;
      Pay(back, rule.grant);
      break;
    default:
      // The first grant is recognised by a count kept under kLifetime instead of a day, so it does
      // not start again tomorrow. The count must be read before AddGrant raises it, or firstTime
      // would never be true.
      if (rule.oncePerPlayer) {
        std::string key = "video:" + name;
        firstTime = tx.GrantCount(player.id, kLifetime, key) == 0;
        tx.AddGrant(player.id, kLifetime, key);
        Pay(back, firstTime ? rule.grant : rule.afterFirst);
      } else {
        Pay(back, rule.grant);
      }
      break;
  }
  ChipGrant chips;
  // firstTime is set only for rules marked oncePerPlayer, so the guide chips depend on that mark.
  // A later video of the same event falls through to the ordinary chips, if its rule has them.
  if (type == event::kPieceFirstVideo && firstTime)
    chips = GrantGuideChips(tx, player, config, now);
  else if (rule.chips)
    chips = GrantVideoChips(tx, player, config, now);
  back.PieceData = std::move(chips.pieces);
  back.TJHC = static_cast<float>(chips.tjhcFen);
}

// Confirms a watched video and pays for it. The checks that need no player run before the write,
// so a request with a wrong signature or an unknown event never takes a turn in the writer's
// queue.
std::string RewardVideoCheck(Call& call, Context& context) {
  auto request =
      ReadBody<game::RewardVideoCheckRequest>(call, {"verifyinfo", "Type", "Key", "skey", "sign"});
  const Config& config = context.config;
  if (!SameSecret(request.sign, config.secrets.sign))
    throw Refusal(code::kSignature, "请求签名校验失败");
  if (config.gameConfig.aliyun_protected_open == 1 &&
      (call.riskToken.empty() ||
       !SameSecret(call.riskToken, RiskToken(call.hexBody, config.secrets.deviceSecret))))
    throw Refusal(code::kSignature, "设备校验失败，请稍后再试");
  std::optional<int> type = EventNumber(request.Type);
  auto rule = config.video.rewards.find(request.Type);
  if (!type || rule == config.video.rewards.end())
    throw Refusal(code::kUnknownEvent, "无效的奖励类型");

  game::RewardVideoCheckBack back;
  context.store.Write([&](StoreTx& tx) {
    Player player = CheckPlayer(tx, call, request.verifyinfo);
    RequireNotBlocked(player);
    // The test for an empty stored key matters: after a key is used it is cleared, and an empty
    // skey in the request would otherwise equal it.
    bool keyMatches = !player.skey.empty() && SameSecret(request.skey, player.skey) &&
                      request.Key == player.skeyAdId &&
                      call.now - player.skeyIssuedAt <= config.video.skeyTtlSeconds;
    if (!keyMatches) throw Refusal(code::kVideoKey, "视频校验失败，请重新观看");
    if (VideosLeft(player, config) <= 0) AllowanceUsedUp();
    // Clearing the key in the same write that pays is what makes it work once: a second request
    // with this key finds it empty and is refused.
    player.skey.clear();
    player.skeyAdId.clear();
    ++player.videosToday;

    DecideVideoReward(tx, player, config, *type, request.Type, rule->second, call.now, back);
    player.red += back.Red;
    player.exp += back.Exp;
    player.diamond += back.Diamond;
    // Computed after videosToday was raised, so the number in the reply already leaves out this
    // video.
    back.RewardRedCount = VideosLeft(player, config);
    tx.UpdatePlayer(player);
  });
  return DataReply(back);
}

// ---- Plain grants -----------------------------------------------------------------------------

std::string NormalGetRed(Call& call, Context& context) {
  auto request = ReadBody<game::NormalGetRedRequest>(call, {"verifyinfo", "Type"});
  auto rule = context.config.plainRed.find(request.Type);
  if (rule == context.config.plainRed.end()) throw Refusal(code::kUnknownEvent, "无效的奖励类型");
  game::NormalGetRed reply;
  context.store.Write([&](StoreTx& tx) {
    Player player = CheckPlayer(tx, call, request.verifyinfo);
    RequireNotBlocked(player);
    std::string key = "red:" + request.Type;
    // The cap limits the red envelope, not the experience: with a dailyCap of 3 the counts 0, 1
    // and 2 pay red, and the fourth call gets 0 red but still draws Exp.
    int32_t red = tx.GrantCount(player.id, player.day, key) < rule->second.dailyCap
                      ? Draw(rule->second.red)
                      : 0;
    int32_t exp = Draw(rule->second.exp);
    tx.AddGrant(player.id, player.day, key);
    player.red += red;
    player.exp += exp;
    tx.UpdatePlayer(player);
    reply.data.Set("RedMoney", red);
    reply.data.Set("Exp", exp);
  });
  return WholeReply(reply);
}

// Books an amount named by the request, after checking it against the event's rule. Positive
// amounts are earnings, negative ones are spending, and zero is refused.
std::string NormalGetRes(Call& call, Context& context) {
  auto request =
      ReadBody<game::NormalGetResRequest>(call, {"verifyinfo", "Type", "ResType", "Num"});
  const Config& config = context.config;
  int32_t resType = ParseNumber(request.ResType, "ResType");
  int32_t amount = ParseNumber(request.Num, "Num");
  auto rule = config.resources.find(request.Type);
  if (rule == config.resources.end()) throw Refusal(code::kUnknownEvent, "无效的奖励类型");
  Range allowed = rule->second.amountIsPlantClickDiamondValue
                      ? Range{config.gameConfig.cPlantClickDiamondValue,
                              config.gameConfig.cPlantClickDiamondValue}
                      : rule->second.amount;
  const auto& types = rule->second.resTypes;
  if (std::find(types.begin(), types.end(), resType) == types.end() || !InRange(amount, allowed) ||
      amount == 0)
    throw Refusal(code::kAmount, "奖励数值无效");

  game::NormalGetDiamond reply;
  context.store.Write([&](StoreTx& tx) {
    Player player = CheckPlayer(tx, call, request.verifyinfo);
    RequireNotBlocked(player);
    // A reference into the player's copy, so the one addition below serves both balances. Type 1
    // is diamonds; any other type the rule allows goes to experience.
    int64_t& balance = resType == 1 ? player.diamond : player.exp;
    if (amount < 0) {
      // The amount is widened before the sign is turned, because the smallest int32_t has no
      // positive counterpart. A balance of 50 with an amount of -80 gives 50 < 80 and is refused.
      if (balance < -static_cast<int64_t>(amount))
        throw Refusal(code::kNotEnoughDiamonds,
                      resType == 1 ? "加速失败，钻石数量不够" : "经验不足");
    } else {
      std::string key = "res:" + request.Type;
      // A dailyCap of 0 means no cap. Spending never gets here, so it neither counts towards the
      // cap nor is stopped by it.
      if (rule->second.dailyCap > 0 &&
          tx.GrantCount(player.id, player.day, key) >= rule->second.dailyCap) {
        reply.Success = 0;  // today's cap is reached: nothing more, and no error tip
        return;
      }
      tx.AddGrant(player.id, player.day, key);
    }
    balance += amount;
    tx.UpdatePlayer(player);
    reply.Success = 1;
  });
  return DataReply(reply);
}

std::string GameGuide(Call& call, Context& context) {
  auto request = ReadBody<game::GameGuideRequest>(call, {"verifyinfo", "Key", "sign", "Type"});
  const std::string& sign = context.config.secrets.sign;
  // The request carries the same secret in two fields, and both must match.
  if (!SameSecret(request.sign, sign) || !SameSecret(request.Key, sign))
    throw Refusal(code::kSignature, "请求签名校验失败");
  if (request.Type != EventName(event::kGameGuide))
    throw Refusal(code::kUnknownEvent, "无效的奖励类型");
  game::RequestGameGuide2000Back reply;
  context.store.Write([&](StoreTx& tx) {
    Player player = CheckPlayer(tx, call, request.verifyinfo);
    RequireNotBlocked(player);
    // Paid once; a guide played again (a new device) gets 0 and skips the red-envelope steps.
    reply.Red = player.guideRedPaid ? 0 : context.config.guide.red;
    player.guideRedPaid = true;
    player.red += reply.Red;
    tx.UpdatePlayer(player);
  });
  return DataReply(reply);
}

}  // namespace

// The handlers keep a reference to the context, so it must outlive the routes.
void AddRewardRoutes(Routes& routes, Context& context) {
  routes.emplace_back("Game/RewardVideoFirst",
                      [&](Call& call) { return RewardVideoFirst(call, context); });
  routes.emplace_back("Game/RewardVideoCheck",
                      [&](Call& call) { return RewardVideoCheck(call, context); });
  // The game's addresses for these two have a doubled "/" (their paths begin with one).
  for (std::string_view prefix : {"/", ""}) {
    routes.emplace_back(std::string(prefix) + "Game/NormalGetRed",
                        [&](Call& call) { return NormalGetRed(call, context); });
    routes.emplace_back(std::string(prefix) + "Game/NormalGetRes",
                        [&](Call& call) { return NormalGetRes(call, context); });
  }
  routes.emplace_back("Game/GameGuide", [&](Call& call) { return GameGuide(call, context); });
}

}  // namespace server
