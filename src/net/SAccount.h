// The game server's endpoint table: the base address and one address per endpoint, made once
// on first use by appending each path to the base address.
//
// The base address is the "serverBaseUrl" setting when it is set (local play, tests, a
// deployment's own server); otherwise "releaseBaseUrl" for a release build kind and
// "developBaseUrl" for any other. `OverrideBaseUrl` is what the front end's `--server` flag
// calls.
#pragma once

#include <string>

namespace game {

class SAccount {
 public:
  // The table, made on first use.
  static const SAccount& Inst();
  // The base address the settings and the build kind give now (always ending in "/").
  static std::string BaseUrl();
  // Points every endpoint at another server (a "/" is added when missing) and makes the table
  // again; an empty address leaves the choice to the build kind.
  static void OverrideBaseUrl(const std::string& url);
  // Forgets the table so the next use makes it from the current settings (tests).
  static void ResetForTests();

  // The latest risk-control token from the host; empty until the first one arrives.
  static inline std::string aliWtoken;

  std::string baseUrl;
  std::string postUserInfoRegister;
  std::string postUserInfo;
  std::string postUserInfoWithDraw;
  std::string requestGameConfigurationSheet;
  std::string requestGameData;
  std::string requestDailyRewardConfigSheet;
  std::string requestDailyBonusUserData;
  std::string normalGetRed;
  std::string normalGetRes;
  std::string requestTXConfigSheet;
  std::string withDrawal;
  std::string share;
  std::string rewardVideoCheck;
  std::string getTXData;
  std::string getSelfTXData;
  std::string record;
  std::string refreshOnlineTime;
  std::string save;
  std::string gameGuide2000;
  std::string rewardVideoFirst;
  std::string getJBPData;

 private:
  explicit SAccount(std::string base);
};

}  // namespace game
