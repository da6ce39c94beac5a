/*
 * Acts as the WeChat login and profile service in four pages, three of which hand a grant along
 * through the store. A code grant is saved first, then exchanged for a token grant that carries
 * the same identity, and the token is looked up to answer the profile request. Lifetimes come from
 * the settings and are compared with the request's own time when a grant is used. The head image
 * is drawn from its path, with no store lookup.
 */
#include "server/WeChatStandIn.h"

#include <nlohmann/json.hpp>

#include "data/records/LoginRecords.h"
#include "platform/crypto/Digest.h"
#include "server/Png.h"
#include "server/Protocol.h"
#include "server/Tokens.h"

namespace server {
namespace {

// Counted in bytes, not characters: a name of three-byte UTF-8 characters may have at most 21 of
// them.
constexpr size_t kMaxIdentityBytes = 64;

Page Json(const std::string& text) {
  Page page;
  page.contentType = "application/json; charset=utf-8";
  page.body = text;
  return page;
}

// The open platform answers its errors with HTTP 200 and an error code.
Page WxError(int code, std::string_view message) {
  return Json(nlohmann::json{{"errcode", code}, {"errmsg", message}}.dump());
}

// Refusing control characters also keeps newlines out of names. The ids below hash
// newline-separated parts, so the openid text of a name "union\nA" would equal the unionid text of
// "A".
bool IsIdentity(std::string_view name) {
  if (name.empty() || name.size() > kMaxIdentityBytes) return false;
  for (unsigned char ch : name)
    if (ch < 0x20 || ch == 0x7F) return false;
  return IsUtf8(name);
}

// The static empty string outlives every call, so the returned reference holds for a missing
// parameter too; otherwise it points into the request.
const std::string& ParamOrEmpty(const PageRequest& request, std::string_view name) {
  static const std::string empty;
  const std::string* value = request.Param(name);
  return value ? *value : empty;
}

Page Authorize(const PageRequest& request, Context& context) {
  const std::string& identity = ParamOrEmpty(request, "identity");
  if (!IsIdentity(identity)) return Page::Error(400, "identity must be a short name");
  WxGrant code;
  code.value = RandomToken(32);
  code.openid = StandInOpenId(context.config, identity);
  code.unionid = StandInUnionId(context.config, identity);
  code.nickname = identity;
  code.issuedAt = request.now;
  context.store.Write([&](StoreTx& tx) { tx.SaveWxCode(code); });
  Page page;
  page.body = code.value;
  return page;
}

// App id, secret and grant type are checked before the code is taken, so a request with wrong
// credentials does not use up the code.
Page AccessToken(const PageRequest& request, Context& context) {
  const Secrets& secrets = context.config.secrets;
  if (!SameSecret(ParamOrEmpty(request, "appid"), secrets.wechatAppId))
    return WxError(40013, "invalid appid");
  if (!SameSecret(ParamOrEmpty(request, "secret"), secrets.wechatAppSecret))
    return WxError(40125, "invalid appsecret");
  if (ParamOrEmpty(request, "grant_type") != "authorization_code")
    return WxError(40002, "invalid grant_type");
  std::optional<WxGrant> code;
  context.store.Write([&](StoreTx& tx) { code = tx.TakeWxCode(ParamOrEmpty(request, "code")); });
  // The lifetime's end is exclusive: issued at 1000 with 300 seconds, a code works at 1299 and is
  // refused at 1300.
  if (!code || request.now >= code->issuedAt + context.config.wechat.codeTtlSeconds)
    return WxError(40029, "invalid code");
  // Copying the grant carries over openid, unionid and nickname; the new issue time starts the
  // token's own lifetime.
  WxGrant token = *code;
  token.value = RandomToken(48);
  token.issuedAt = request.now;
  context.store.Write([&](StoreTx& tx) { tx.SaveWxToken(token); });
  game::WXLoginInfo info;
  info.access_token = token.value;
  info.refresh_token = RandomToken(48);
  info.openid = token.openid;
  info.scope = "snsapi_userinfo";
  info.unionid = token.unionid;
  return Json(game::DumpRecord(info));
}

Page UserInfo(const PageRequest& request, Context& context) {
  std::optional<WxGrant> token;
  context.store.Read(
      [&](StoreTx& tx) { token = tx.FindWxToken(ParamOrEmpty(request, "access_token")); });
  if (!token || request.now >= token->issuedAt + context.config.wechat.tokenTtlSeconds)
    return WxError(40001, "invalid access_token");
  if (token->openid != ParamOrEmpty(request, "openid")) return WxError(40003, "invalid openid");
  game::UserInfo info;
  info.openid = token->openid;
  info.nickname = token->nickname;
  info.country = "CN";
  info.headimgurl = context.config.PublicUrl("wx/headimg/" + token->openid + ".png");
  info.unionid = token->unionid;
  return Json(game::DumpRecord(info));
}

Page HeadImage(const PageRequest& request) {
  // Relies on the route's prefix being present. From "wx/headimg/oab.png" this leaves "oab.png",
  // and the badge is drawn for "oab"; a bare ".png" gets 404.
  std::string_view name =
      std::string_view(request.path).substr(std::string_view("wx/headimg/").size());
  if (name.size() <= 4 || name.substr(name.size() - 4) != ".png")
    return Page::Error(404, "no such image");
  Page page;
  page.contentType = "image/png";
  page.body = EncodePng(Badge(name.substr(0, name.size() - 4), 132));
  return page;
}

}  // namespace

// One letter and 27 hex digits make 28 characters. The app id is hashed in, so changing it gives
// every name new ids.
std::string StandInOpenId(const Config& config, std::string_view identity) {
  return "o" + platform::crypto::Sha1Hex(config.secrets.wechatAppId + "\n" + std::string(identity))
                   .substr(0, 27);
}

std::string StandInUnionId(const Config& config, std::string_view identity) {
  return "u" +
         platform::crypto::Sha1Hex(config.secrets.wechatAppId + "\nunion\n" + std::string(identity))
             .substr(0, 27);
}

void AddWeChatPages(Pages& pages, Context& context) {
  pages.emplace_back("dev/wx/authorize",
                     [&](const PageRequest& r) { return Authorize(r, context); });
  pages.emplace_back("sns/oauth2/access_token",
                     [&](const PageRequest& r) { return AccessToken(r, context); });
  pages.emplace_back("sns/userinfo", [&](const PageRequest& r) { return UserInfo(r, context); });
  pages.emplace_back("wx/headimg/", [](const PageRequest& r) { return HeadImage(r); });
}

}  // namespace server
