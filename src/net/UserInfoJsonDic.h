// The login record: sent with "data/Register?verifyinfo=" for a new player (WeChat values and
// the device's identifiers) or with "data/GetUserData?verifyinfo=" for a returning one (the
// stored ids). Members go out in the records' order.
#pragma once

#include <string>
#include <variant>

#include "data/records/LoginRecords.h"

namespace game {

class UserInfoJsonDic {
 public:
  // `haveClientData`: the stored ids exist (a returning player).
  explicit UserInfoJsonDic(bool haveClientData);

  std::variant<NewPlayerLogin, ReturningPlayerLogin> userInfoPostDic;
  std::string jsonDataStr;  // the record as JSON text
};

// The host's device session token with every "=" written as "#" (so the login record's query
// keeps one "=" per member); empty without a host.
std::string GetAliSessionR();

// The operating-system text up to (not including) its first "/".
std::string OperatingSystemVersion();

}  // namespace game
