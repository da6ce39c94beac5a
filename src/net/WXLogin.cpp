/*
 * Runs the WeChat login as a chain of callbacks. The host asks for an authorization, its code is
 * traded for an access token, the token for the player's profile, and the profile goes into the
 * registration whose reply ends the login. Between the steps the values wait in the static
 * WXLoginInfoBD, which the login record reads, so the order of the steps matters. A host error, a
 * refused registration or a reply without a player record ends in LoginFailed. The share calls and
 * the stored images stand beside this chain and use files in the persistent data folder.
 */
#include "net/WXLogin.h"

#include "core/LifeCycle.h"
#include "core/TimeUtil.h"
#include "net/ClientUserAndToken.h"
#include "net/HttpManager.h"
#include "net/NetFeedback.h"
#include "net/NetHooks.h"
#include "net/RequestWeb.h"
#include "net/SAccount.h"
#include "net/UserInfoJsonDic.h"
#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/host/HostStandIn.h"
#include "platform/http/UrlEncoding.h"
#include "platform/image/Png.h"
#include "state/ClientSettings.h"
#include "state/Global.h"

namespace game {

namespace {

constexpr const char* kLoginFailed = "登陆失败";

platform::HostStandIn* Host() {
  platform::HostStandIn* host = platform::HostStandIn::Current();
  if (!host) platform::Debug::LogError("the host application is not there");
  return host;
}

// Gives null both when the file can't be read and when its bytes are no valid PNG; only the second
// case is logged, as a missing file is normal before the first login.
std::shared_ptr<platform::Texture2D> LoadStoredImage(const char* file) {
  std::string bytes;
  if (!platform::ReadFileText(platform::Application::persistentDataPath() + file, bytes))
    return nullptr;
  auto texture = std::make_shared<platform::Texture2D>(300, 300);
  try {
    std::unique_ptr<platform::Texture2D> decoded = platform::DecodePng(bytes);
    // The 300 by 300 size is only a start: Reset gives the texture the decoded image's own size
    // and takes over its pixels.
    texture->Reset(decoded->width(), decoded->height(), std::move(decoded->pixels()));
  } catch (const platform::ImageError& e) {
    platform::Debug::LogError(std::string(file) + ": " + e.what());
    return nullptr;
  }
  return texture;
}

}  // namespace

void WXLogin::RegisterStartupStep() {
  LifeCycleAddConfig::Register(StartupStep::WXLogin, [] { return AsLifeObject(WXLogin::Inst()); });
}

void WXLogin::Awake() {
  const ClientSettings& settings = ClientSettings::Get();
  appID = settings.String("wechatAppId");
  appSecret = settings.String("wechatAppSecret");
  std::string api = settings.String("wechatApiUrl");
  if (api.empty()) api = SAccount::Inst().baseUrl;
  // The paths below are appended directly, so the base must end in one "/": "host/wx" becomes
  // "host/wx/" and then "host/wx/sns/userinfo?access_token=". An empty base stays empty.
  if (!api.empty() && api.back() != '/') api += '/';
  getAccess_tokenUrl = api + "sns/oauth2/access_token?appid=";
  loginUrl = api + "sns/userinfo?access_token=";
}

// ---- Login ------------------------------------------------------------------------------------

void WXLogin::LoginFailed(bool showTip) {
  if (showTip) NetFeedback::Current().ShowTip(kLoginFailed);
  if (const auto& failed = NetHooks::Get().loginFailed) failed();
}

void WXLogin::LoginWx() {
  platform::HostStandIn* host = Host();
  if (!host) return LoginFailed(true);
  try {
    // The registration with WeChat comes before the authorization is asked for; if it throws, no
    // authorization is started.
    host->regToWx(host->currentActivity());
  } catch (const platform::HostError& e) {
    platform::Debug::LogError(std::string("regToWx: ") + e.what());
    return LoginFailed(true);
  }
  OnClickAuthroizeBtn();
}

void WXLogin::OnClickAuthroizeBtn() {
  platform::HostStandIn* host = Host();
  if (!host) return LoginFailed(true);
  try {
    host->AuthronizeWX();
  } catch (const platform::HostError& e) {
    platform::Debug::LogError(std::string("AuthronizeWX: ") + e.what());
    LoginFailed(true);
  }
}

void WXLogin::ShowAuthronzeMsg(const std::string& authorizationCode) {
  // Kept in the member because OnClickGetAccessToken takes no argument and reads it from there.
  code = authorizationCode;
  OnClickGetAccessToken();
}

void WXLogin::OnClickGetAccessToken() {
  using platform::UrlEncode;
  // Each value is encoded on its own, so a "&" or "=" inside one can't start a new query member:
  // "a&b" goes out as "a%26b".
  std::string url = getAccess_tokenUrl + UrlEncode(appID) + "&secret=" + UrlEncode(appSecret) +
                    "&code=" + UrlEncode(code) + "&grant_type=authorization_code";
  HttpManager::Inst()->GetRequest<WXLoginInfo>(
      std::move(url), [](const WXLoginInfo& info) { WXLogin::Inst()->OnAccessToken(info); });
}

void WXLogin::OnAccessToken(const WXLoginInfo& info) {
  // The reply's errcode is not examined: what it holds goes on, and the server judges it.
  WXLoginInfoBD::access_token = info.access_token;
  WXLoginInfoBD::refresh_token = info.refresh_token;
  WXLoginInfoBD::openid = info.openid;
  WXLoginInfoBD::unionid = info.unionid;
  std::string url = loginUrl + platform::UrlEncode(info.access_token) +
                    "&openid=" + platform::UrlEncode(info.openid);
  HttpManager::Inst()->GetRequest<UserInfo>(
      std::move(url), [](const UserInfo& profile) { WXLogin::Inst()->OnUserInfo(profile); });
}

void WXLogin::OnUserInfo(const UserInfo& info) {
  WXLoginInfoBD::SetNickName(info.nickname);
  WXLoginInfoBD::SetWxHeadImgurl(info.headimgurl);
  // The head image is fetched beside the registration and nothing waits for it, so GetHeadImg may
  // still find no file, or an earlier one, when the login completes.
  if (!info.headimgurl.empty())
    HttpManager::Inst()->GetTexture(info.headimgurl, [](std::shared_ptr<platform::Texture2D> t) {
      platform::WritePng(platform::Application::persistentDataPath() + "/WxHeadImg.png", *t);
    });
  // False selects the new player's record, which copies the nickname and head address set above.
  UserInfoJsonDic record(false);
  // A refused or lost registration (its tip is the server's) leaves the player free to retry.
  HttpManager::Inst()->Get(SAccount::Inst().postUserInfoRegister + record.jsonDataStr, false,
                           &WXLogin::InitGameConfigNoClientData, false,
                           [](const HttpCallBackArgs&) { LoginFailed(false); });
}

void WXLogin::InitGameConfigNoClientData(const HttpCallBackArgs& args) {
  Global* g = Global::Inst();
  HttpManager::Inst()->SetRetry(g->Retry);  // the boot's budget of 99 ends here
  std::optional<UserInfoSheet> sheet = args.Json2TFirst<UserInfoSheet>();
  // Nothing of the player is stored before this check, so a reply without a record leaves the ids
  // and the player data as they were.
  if (!sheet) {
    platform::Debug::LogError("login reply carries no player record");
    LoginFailed(false);
    return;
  }
  HttpManager::Inst()->SetNoticeOnFailure(false);  // signed in: the boot is over
  g->userData.sUserData = std::move(*sheet);
  // Refers to the global copy, as the sheet has been moved from and must not be read again.
  const UserInfoSheet& user = g->userData.sUserData;
  // The status is judged here but acted on only further down: a stopped account still gets its
  // ids, clocks and red count stored, and only the invite request and the game scene are held
  // back.
  const bool stop = NetFeedback::Current().CheckUserStatus(user.status, user.popUpContent);
  NetHooks& hooks = NetHooks::Get();
  if (hooks.preloadRewardVideo) hooks.preloadRewardVideo();
  ClientUserAndToken::SetUserID(user.UserID);
  ClientUserAndToken::SetTokenID(user.TokenID);
  if (hooks.setAdSdkChannel) hooks.setAdSdkChannel();
  TimeUtil::TakePlayerStamps(user.ServerTime, user.LastLoginTime);
  g->rewardRedCount = user.RewardRedCount;
  if (stop) return;
  if (g->IsNotHaveClientData()) return LoginFailed(false);
  if (hooks.setAdCustomData) hooks.setAdCustomData(user);
  RequestWeb::RequestInvite();
  if (hooks.loadScene) hooks.loadScene("Game");
}

// ---- Share and stored images ------------------------------------------------------------------

void WXLogin::OnClickShareHY() {
  Share("0");
}

void WXLogin::OnClickSharePYQ() {
  Share("1");
}

void WXLogin::Share(const char* type) {
  platform::HostStandIn* host = Host();
  if (!host) return;
  // Both share calls send this one file, so the screen must have been saved there beforehand; its
  // presence is not checked here.
  const std::string path = platform::Application::persistentDataPath() + "/onMobileSavedScreen.png";
  try {
    host->regToWx(host->currentActivity());
    host->SharePic(type, path);
  } catch (const platform::HostError& e) {
    platform::Debug::LogError(std::string("SharePic: ") + e.what());
  }
}

std::string WXLogin::GetWxNickName() const {
  return WXLoginInfoBD::NickName();
}

std::shared_ptr<platform::Texture2D> WXLogin::GetHeadImg() const {
  return LoadStoredImage("/WxHeadImg.png");
}

std::shared_ptr<platform::Texture2D> WXLogin::GetEWMImg() const {
  return LoadStoredImage("/WxShareImg.png");
}

}  // namespace game
