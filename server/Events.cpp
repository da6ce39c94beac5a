/*
 * Records an event the game reports and answers with today's ad permissions and the account
 * status. Banner and interstitial clicks go through a blocking write, as the reply depends on
 * them; other kinds are answered from a read and queued. Both paths check the player inside their
 * transaction before anything is recorded.
 */
#include "server/Events.h"

#include "data/records/AccountReplies.h"
#include "data/records/Requests.h"
#include "server/EventTypes.h"
#include "server/Identity.h"
#include "server/PlayerRules.h"
#include "server/Protocol.h"

namespace server {
namespace {

// Clicks are counted under the event's name, the same text Record stores as the grant's kind.
const std::string kBannerClick(EventName(event::kOnBannerAdClick));
const std::string kInterClick(EventName(event::kOnInterAdClick));

// A perDay of zero or less sets no limit. With setting 1 and perDay 5, four clicks give 1 and the
// fifth gives 0.
int32_t Allowed(int32_t setting, int32_t clicks, int32_t perDay) {
  if (setting != 1) return 0;
  return perDay > 0 && clicks >= perDay ? 0 : 1;
}

std::string Record(Call& call, Context& context) {
  auto request = ReadBody<game::RecordRequest>(call, {"verifyinfo", "Type"});
  std::optional<int> type = EventNumber(request.Type);
  if (!type) throw Refusal(code::kUnknownEvent, "无效的事件类型");
  game::RefreshClickEvent reply;
  auto answer = [&](StoreTx& tx, const Player& player) {
    AdStatus ads = AdStatusToday(tx, player, context.config);
    reply.BannerStatus = ads.banner;
    reply.InterStatus = ads.inter;
    reply.status = player.status;
    reply.popUpContent = ReadPopup(player.statusContent);
  };
  if (*type == event::kOnBannerAdClick || *type == event::kOnInterAdClick) {
    // A click counts against the day's clicks, which the reply reports: written at once.
    context.store.Write([&](StoreTx& tx) {
      Player player = CheckPlayer(tx, call, request.verifyinfo);
      tx.RecordEvent(player.id, *type, request.VideoID.value_or(""), call.now);
      tx.AddGrant(player.id, player.day, request.Type);
      // Comes after AddGrant so that the count can take in this click.
      answer(tx, player);
    });
    return DataReply(reply);
  }
  // Any other event is only a record: the reply is read, and the record written with the
  // next batch of writes (a crash can lose the last moment of them).
  int64_t playerId = 0;
  context.store.Read([&](StoreTx& tx) {
    Player player = CheckPlayer(tx, call, request.verifyinfo);
    playerId = player.id;
    answer(tx, player);
  });
  // Everything is captured by value, because the work may run after this call and its request are
  // gone. A player refused in the read above never gets this far.
  context.store.WriteSoon(
      [playerId, type = *type, videoId = request.VideoID.value_or(""), at = call.now](StoreTx& tx) {
        tx.RecordEvent(playerId, type, videoId, at);
      });
  return DataReply(reply);
}

}  // namespace

AdStatus AdStatusToday(StoreTx& tx, const Player& player, const Config& config) {
  AdStatus status;
  status.banner =
      Allowed(config.ads.bannerStatus, tx.GrantCount(player.id, player.day, kBannerClick),
              config.ads.bannerClicksPerDay);
  status.inter = Allowed(config.ads.interStatus, tx.GrantCount(player.id, player.day, kInterClick),
                         config.ads.interClicksPerDay);
  return status;
}

void AddEventRoutes(Routes& routes, Context& context) {
  routes.emplace_back("Event/Record", [&](Call& call) { return Record(call, context); });
}

}  // namespace server
