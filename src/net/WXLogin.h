// The WeChat login: the host asks the WeChat app for an authorization code, the game trades
// it for an access token and the player's profile at the WeChat open platform, then registers
// at the game server with the login record. Also the login completion (the register reply),
// the WeChat share calls and the stored head and share images.
//
// The app id, the app secret and the platform's address are the settings "wechatAppId",
// "wechatAppSecret" and "wechatApiUrl" (empty: the game server, whose stand-in answers there).
#pragma once

#include <memory>
#include <string>

#include "core/Singleton.h"
#include "data/records/LoginRecords.h"
#include "net/HttpCallBackArgs.h"
#include "platform/image/Texture2D.h"

namespace game {

class WXLogin final : public MonoSingletonAutoAdd<WXLogin> {
 public:
  WXLogin() = default;
  WXLogin(const WXLogin&) = delete;

  // Puts the login in its slot (step 1) of the start-up list.
  static void RegisterStartupStep();

  std::string appID;
  std::string appSecret;  // never logged
  std::string getAccess_tokenUrl;
  std::string loginUrl;
  std::string code;  // the last authorization code

  // Starts a login: registers with the WeChat app and asks for an authorization.
  void LoginWx();
  void OnClickAuthroizeBtn();
  // The host's authorization code ("ReceiveAuthorizeMsg" to "QVM_MSG").
  void ShowAuthronzeMsg(const std::string& authorizationCode);
  // Trades the stored code for the access token, then the profile, then registers.
  void OnClickGetAccessToken();

  // Shares the saved screen image "/onMobileSavedScreen.png" to a friend or to the moments.
  void OnClickShareHY();
  void OnClickSharePYQ();

  std::string GetWxNickName() const;
  // The stored head image ("/WxHeadImg.png") and share picture ("/WxShareImg.png"); none
  // while the file has not been written.
  std::shared_ptr<platform::Texture2D> GetHeadImg() const;
  std::shared_ptr<platform::Texture2D> GetEWMImg() const;

  // The register reply: the player record, the stored ids, the clocks, then (unless the
  // account status stops it) the share address and the game scene.
  static void InitGameConfigNoClientData(const HttpCallBackArgs& args);
  // The attempt is over without a player record: the tip "登陆失败" when asked, and the login
  // view's button works again.
  static void LoginFailed(bool showTip);

 protected:
  void Awake() override;

 private:
  void OnAccessToken(const WXLoginInfo& info);
  void OnUserInfo(const UserInfo& info);
  void Share(const char* type);
};

}  // namespace game
