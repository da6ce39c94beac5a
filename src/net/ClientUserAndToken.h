// The local account store: the ids the server issued at registration and the player's share
// address, and the values of the last WeChat login. Every stored property reads the local
// key-value store on each get (empty when absent) and writes it on each set.
#pragma once

#include <string>

namespace game {

class ClientUserAndToken {
 public:
  static std::string UserID();  // "userID"
  static void SetUserID(const std::string& id);
  static std::string TokenID();  // "tokenID"
  static void SetTokenID(const std::string& id);
  static std::string ShareUrl();  // "shareUrl"
  static void SetShareUrl(const std::string& url);
};

// The WeChat login values. The tokens and ids live for the process only; the nickname and the
// head image address are stored.
class WXLoginInfoBD {
 public:
  static inline std::string access_token;
  static inline std::string refresh_token;
  static inline std::string openid;
  static inline std::string unionid;

  static std::string NickName();  // "nickName"
  static void SetNickName(const std::string& name);
  static std::string WxHeadImgurl();  // "wxHeadImgurl"
  static void SetWxHeadImgurl(const std::string& url);

  // Forgets the in-memory values (tests).
  static void ClearSession();
};

}  // namespace game
