// The login record the game sends to register a new player or to sign a returning one in
// (members in this order on the wire), and the two WeChat open-platform replies of the login.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "data/records/RecordJson.h"

namespace game {

// A new player's registration. The "imei1", "imei2" and "mac" members are MD5 digests of the
// raw identifiers carried beside them.
struct NewPlayerLogin {
  std::string openid;
  std::string unionid;
  std::string nickname;
  std::string access_token;
  std::string refresh_token;
  std::string headurl;
  int32_t OS = 1;
  int32_t promoter = 0;
  std::string channel;
  std::string deviceno;
  std::string imei1;
  std::string imei2;
  std::string imei1_ori;
  std::string imei2_ori;
  std::string mac;
  std::string mac_ori;
  std::string meid;
  std::string Fatherid;
  // The host's device token; only sent when the game configuration asks for it.
  std::optional<std::string> deviceToken;
  std::string oaid;
  std::string op_ver;
  std::string game_ver;
  std::string device;
  std::string device_model;
  std::string session;

  bool operator==(const NewPlayerLogin&) const = default;
};
IDLEFARM_JSON_RECORD(NewPlayerLogin);

// A returning player, known by the stored ids. "UserID" is a JSON text here, unlike in the
// verifyinfo object; "mac" is the identifier as stored, not digested.
struct ReturningPlayerLogin {
  std::string UserID;
  std::string TokenID;
  std::string imei1_ori;
  std::string imei2_ori;
  std::string mac;
  std::string oaid;
  std::string op_ver;
  std::string game_ver;
  std::string session;

  bool operator==(const ReturningPlayerLogin&) const = default;
};
IDLEFARM_JSON_RECORD(ReturningPlayerLogin);

// The WeChat access-token reply.
struct WXLoginInfo {
  std::string access_token;
  std::string refresh_token;
  std::string openid;
  std::string scope;
  std::string unionid;
  int32_t errcode = 0;
  std::string errmsg;

  bool operator==(const WXLoginInfo&) const = default;
};
IDLEFARM_JSON_RECORD(WXLoginInfo);

// The WeChat user-profile reply.
struct UserInfo {
  std::string openid;
  std::string nickname;
  int32_t sex = 0;
  std::string province;
  std::string city;
  std::string country;
  std::string headimgurl;
  std::string privilege;
  std::string unionid;

  bool operator==(const UserInfo&) const = default;
};
IDLEFARM_JSON_RECORD(UserInfo);

}  // namespace game
