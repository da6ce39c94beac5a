#include "server/Accounts.h"

#include <filesystem>

#include "data/records/AccountReplies.h"
#include "data/records/Requests.h"
#include "platform/text/Decimal.h"
#include "server/Events.h"
#include "server/Identity.h"
#include "server/PlayerRules.h"
#include "server/Protocol.h"
#include "server/Tokens.h"

namespace server {
namespace {

// Logins closer together than this count as one for the login time, so the retries and
// repeated logins of one start do not each cost a write.
constexpr int64_t kLoginStampSeconds = 60;

// An online refresh more than this after the previous one starts a new stretch of play.
constexpr int64_t kOnlineGapSeconds = 180;

std::string NewToken() {
  return RandomToken(32);
}

std::string DeviceJson(const game::NewPlayerLogin& login) {
  nlohmann::ordered_json json = {{"deviceno", login.deviceno},
                                 {"imei1_ori", login.imei1_ori},
                                 {"imei2_ori", login.imei2_ori},
                                 {"mac_ori", login.mac_ori},
                                 {"meid", login.meid},
                                 {"oaid", login.oaid},
                                 {"op_ver", login.op_ver},
                                 {"device", login.device},
                                 {"device_model", login.device_model},
                                 {"game_ver", login.game_ver},
                                 {"OS", login.OS}};
  return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::string DeviceJson(const game::ReturningPlayerLogin& login) {
  nlohmann::ordered_json json = {
      {"imei1_ori", login.imei1_ori}, {"imei2_ori", login.imei2_ori}, {"mac", login.mac},
      {"oaid", login.oaid},           {"op_ver", login.op_ver},       {"game_ver", login.game_ver}};
  return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

game::UserInfoSheet SheetFor(StoreTx& tx, const Context& context, const Player& player,
                             int64_t now) {
  game::UserInfoSheet sheet = PlayerSheet(player, context.config, now, tx.CountInvited(player.id));
  AdStatus ads = AdStatusToday(tx, player, context.config);
  sheet.BannerStatus = ads.banner;
  sheet.InterStatus = ads.inter;
  return sheet;
}

std::string Register(Call& call, Context& context) {
  auto request = ReadBody<game::RegisterRequest>(call, {"verifyinfo"});
  const game::NewPlayerLogin& login = request.verifyinfo;
  // A WeChat step that failed on the device leaves these empty: a failed login, told as such.
  if (login.openid.empty() || login.access_token.empty())
    throw Refusal(code::kLoginRefused, "微信登录校验失败，请重新登录");

  std::string reply;
  context.store.Write([&](StoreTx& tx) {
    // The login is only as good as the WeChat access token that came with it: it must have
    // been issued for this openid and not have expired.
    std::optional<WxGrant> token = tx.FindWxToken(login.access_token);
    if (!token || token->openid != login.openid ||
        call.now >= token->issuedAt + context.config.wechat.tokenTtlSeconds)
      throw Refusal(code::kLoginRefused, "微信登录校验失败，请重新登录");

    // A player who came through a share carries the inviter's id as the parent channel.
    int64_t inviter = 0;
    if (auto id = ParseUserId(login.Fatherid); id && tx.FindPlayer(*id)) inviter = *id;
    Player player = RegisterPlayer(tx, context.config, login.openid, login.unionid, login.nickname,
                                   login.headurl, call.now, inviter);
    player.channel = login.channel;
    player.deviceJson = DeviceJson(login);
    int64_t previousLogin = player.lastLoginAt;
    player.lastLoginAt = call.now;
    tx.UpdatePlayer(player);
    call.playerId = player.id;
    Player shown = player;
    shown.lastLoginAt = previousLogin;
    reply = DataReply(SheetFor(tx, context, shown, call.now));
  });
  return reply;
}

// "data/GetUserData" (a login: stamps the login time) and "data/GetUserDataWithDraw" (a
// refresh of the record after a withdrawal).
std::string GetUserData(Call& call, Context& context, bool isLogin) {
  auto request = ReadBody<game::GetUserDataRequest>(call, {"verifyinfo"});
  const game::ReturningPlayerLogin& login = request.verifyinfo;
  std::string reply;
  bool stamp = false;
  context.store.Read([&](StoreTx& tx) {
    Player player = CheckPlayer(tx, call, login.UserID, login.TokenID);
    stamp = isLogin && call.now - player.lastLoginAt >= kLoginStampSeconds;
    if (!stamp) reply = DataReply(SheetFor(tx, context, player, call.now));
  });
  if (!stamp) return reply;
  context.store.Write([&](StoreTx& tx) {
    Player player = CheckPlayer(tx, call, login.UserID, login.TokenID);
    Player shown = player;
    player.lastLoginAt = call.now;
    player.deviceJson = DeviceJson(login);
    tx.UpdatePlayer(player);
    reply = DataReply(SheetFor(tx, context, shown, call.now));
  });
  return reply;
}

std::string GetGameConfig(Call& call, Context& context) {
  auto request = ReadBody<game::GameConfigRequest>(call, {"time", "game_ver"});
  if (request.UserID) {
    // A player with ids proves them with the authorization header; the request has no token.
    // The configuration is the same for everyone, so ids that do not check out (a stale login,
    // a database that was reset) still get it: the login that follows asks for a new one.
    try {
      context.store.Read(
          [&](StoreTx& tx) { CheckPlayer(tx, call, *request.UserID, std::nullopt); });
    } catch (const Refusal&) {
      call.playerId = 0;
    }
  }
  const Config& config = context.config;
  game::GameConfigSheet sheet = config.gameConfig;
  if (CompareVersions(request.game_ver, config.update.minVersion) < 0) {
    sheet.success = 1;
    sheet.apk_url = config.PublicUrl(
        "download/" + std::filesystem::path(config.update.apkFile).filename().string());
    sheet.msg = config.update.message;
  }
  return DataReply(sheet);
}

std::string Share(Call& call, Context& context) {
  auto request = ReadBody<game::VerifiedRequest>(call, {"verifyinfo"});
  game::InviteUrl invite;
  context.store.Read([&](StoreTx& tx) {
    Player player = CheckPlayer(tx, call, request.verifyinfo);
    invite.Url = context.config.share.inviteUrl + std::to_string(player.id);
  });
  return DataReply(invite);
}

std::string RefreshOnlineTime(Call& call, Context& context) {
  auto request = ReadBody<game::VerifiedRequest>(call, {"verifyinfo"});
  game::RefreshOnLine reply;
  int64_t playerId = 0;
  bool noticeWaiting = false;
  context.store.Read([&](StoreTx& tx) {
    Player player = CheckPlayer(tx, call, request.verifyinfo);
    playerId = player.id;
    reply.status = player.status;
    reply.popUpContent = ReadPopup(player.statusContent);
    reply.allowLoginStatus = player.allowLoginStatus;
    reply.allowLoginContent = ReadPopup(player.allowLoginContent);
    noticeWaiting = tx.NextNotice(player.id, player.lastNoticeId).has_value();
  });
  if (noticeWaiting) {
    // A common notice is shown once: it is delivered with one refresh and marked read in
    // the same transaction, so two refreshes at once cannot both show it.
    context.store.Write([&](StoreTx& tx) {
      std::optional<Player> player = tx.FindPlayer(playerId);
      if (!player) return;
      if (std::optional<Notice> notice = tx.NextNotice(player->id, player->lastNoticeId)) {
        reply.popCommonStatus = 1;
        reply.popCommonContent = ReadPopup(notice->content);
        player->lastNoticeId = notice->id;
        tx.UpdatePlayer(*player);
      }
    });
  }
  // Online time is counted with the next batch of writes, from the record as it is then
  // (refreshes of one player are written in order); a crash can lose its last moment, which
  // pays nothing.
  context.store.WriteSoon([playerId, now = call.now](StoreTx& tx) {
    tx.CountOnlineTime(playerId, now, kOnlineGapSeconds);
  });
  return DataReply(reply);
}

Page InvitePage(const PageRequest& request, const Context& context) {
  std::string apk = context.config.PublicUrl(
      "download/" + std::filesystem::path(context.config.update.apkFile).filename().string());
  Page page;
  page.contentType = "text/html; charset=utf-8";
  page.body =
      "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>来养牛吧</title></head>"
      "<body><h1>好友邀请你一起养牛赚红包</h1><p><a href=\"" +
      apk + "\">下载游戏</a></p></body></html>";
  (void)request;
  return page;
}

// The update's APK: only the configured file, whatever name is asked for otherwise.
Page UpdateFile(const PageRequest& request, const Context& context) {
  std::filesystem::path file(context.config.update.apkFile);
  std::error_code error;
  if (request.path != "download/" + file.filename().string() ||
      !std::filesystem::is_regular_file(file, error))
    return Page::Error(404, "no such file");
  Page page;
  page.contentType = "application/vnd.android.package-archive";
  page.filePath = file.string();
  return page;
}

}  // namespace

int CompareVersions(std::string_view a, std::string_view b) {
  auto next = [](std::string_view& text) {
    size_t dot = text.find('.');
    std::string_view part = text.substr(0, dot);
    text = dot == std::string_view::npos ? std::string_view{} : text.substr(dot + 1);
    return platform::ParseDecimal<int64_t>(part).value_or(0);  // a part that is no number is 0
  };
  while (!a.empty() || !b.empty()) {
    int64_t x = next(a), y = next(b);
    if (x != y) return x < y ? -1 : 1;
  }
  return 0;
}

Player RegisterPlayer(StoreTx& tx, const Config& config, const std::string& openid,
                      const std::string& unionid, const std::string& nickname,
                      const std::string& headurl, int64_t now, int64_t inviterId) {
  if (std::optional<Player> existing = tx.FindPlayerByOpenId(openid)) {
    // Signing in with WeChat again starts a new session: the old token stops working.
    Player player = *existing;
    BringUpToDate(player, now);
    player.token = NewToken();
    player.nickname = nickname;
    player.headurl = headurl;
    return player;
  }
  Player player;
  player.openid = openid;
  player.unionid = unionid;
  player.nickname = nickname;
  player.headurl = headurl;
  player.token = NewToken();
  player.createdAt = now;
  player.red = config.player.startRed;
  player.diamond = config.player.startDiamond;
  player.day = GameDay(now);
  player.deviceJson = "{}";
  player.inviterId = inviterId;
  player.id = tx.InsertPlayer(player);
  return player;
}

void AddAccountRoutes(Routes& routes, Pages& pages, Context& context) {
  routes.emplace_back("data/Register", [&](Call& call) { return Register(call, context); });
  routes.emplace_back("data/GetUserData",
                      [&](Call& call) { return GetUserData(call, context, true); });
  routes.emplace_back("data/GetUserDataWithDraw",
                      [&](Call& call) { return GetUserData(call, context, false); });
  routes.emplace_back("config/GetGameConfig",
                      [&](Call& call) { return GetGameConfig(call, context); });
  routes.emplace_back("Game/Share", [&](Call& call) { return Share(call, context); });
  routes.emplace_back("Data/RefreshOnlineTime",
                      [&](Call& call) { return RefreshOnlineTime(call, context); });
  pages.emplace_back("invite/",
                     [&](const PageRequest& request) { return InvitePage(request, context); });
  pages.emplace_back("download/",
                     [&](const PageRequest& request) { return UpdateFile(request, context); });
}

}  // namespace server
