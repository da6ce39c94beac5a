/*
 * Builds the endpoint addresses from one base address and keeps them in a table made on demand.
 * Inst() asks BaseUrl() only while no table exists, so a changed setting or build kind has no
 * effect until OverrideBaseUrl or ResetForTests drops the table. Dropping it destroys the object,
 * so a reference from Inst() must not be held across either call.
 */
#include "net/SAccount.h"

#include <memory>

#include "core/ProcessState.h"
#include "state/ClientSettings.h"
#include "state/Global.h"

namespace game {

namespace {
// Put back by the process reset (tests).
const ProcessStateEntry kProcessReset([] { SAccount::ResetForTests(); });
}  // namespace

namespace {

constexpr const char* kServerOverride = "serverBaseUrl";

// Hands out the owning pointer itself, so callers can both fill and reset it.
std::unique_ptr<SAccount>& Table() {
  static std::unique_ptr<SAccount> table;
  return table;
}

// "host" becomes "host/", "host/" stays as it is, and an empty address stays empty.
std::string WithSlash(std::string url) {
  if (!url.empty() && url.back() != '/') url += '/';
  return url;
}

}  // namespace

// baseUrl has to remain the first declared member: members are initialised in declaration order,
// and all the others read it after the parameter has been moved away. Each address ends in an open
// parameter, so a caller appends the value directly.
SAccount::SAccount(std::string base)
    : baseUrl(std::move(base)),
      postUserInfoRegister(baseUrl + "data/Register?verifyinfo="),
      postUserInfo(baseUrl + "data/GetUserData?verifyinfo="),
      postUserInfoWithDraw(baseUrl + "data/GetUserDataWithDraw?verifyinfo="),
      requestGameConfigurationSheet(baseUrl + "config/GetGameConfig?time="),
      requestGameData(baseUrl + "data/GetGameData?verifyinfo="),
      requestDailyRewardConfigSheet(baseUrl + "config/GetDailyRewardConfig?verifyinfo="),
      requestDailyBonusUserData(baseUrl + "data/GetDailyRewardData?verifyinfo="),
      // These two paths begin with "/", so their addresses carry "//" after the base; the
      // server answers them there.
      normalGetRed(baseUrl + "/Game/NormalGetRed?verifyinfo="),
      normalGetRes(baseUrl + "/Game/NormalGetRes?verifyinfo="),
      requestTXConfigSheet(baseUrl + "config/GetWithdrawConfig?verifyinfo="),
      withDrawal(baseUrl + "Game/WithDrawal?verifyinfo="),
      share(baseUrl + "Game/Share?verifyinfo="),
      rewardVideoCheck(baseUrl + "Game/RewardVideoCheck?verifyinfo="),
      getTXData(baseUrl + "data/GetTXData?verifyinfo="),
      getSelfTXData(baseUrl + "data/GetSelfTXData?verifyinfo="),
      record(baseUrl + "Event/Record?verifyinfo="),
      refreshOnlineTime(baseUrl + "Data/RefreshOnlineTime?verifyinfo="),
      save(baseUrl + "Data/Save?verifyinfo="),
      gameGuide2000(baseUrl + "Game/GameGuide?verifyinfo="),
      rewardVideoFirst(baseUrl + "Game/RewardVideoFirst?verifyinfo="),
      getJBPData(baseUrl + "data/GetJBPData?verifyinfo=") {}

const SAccount& SAccount::Inst() {
  auto& table = Table();
  // The constructor is private, so make_unique could not reach it; hence the plain new.
  if (!table) table.reset(new SAccount(BaseUrl()));
  return *table;
}

std::string SAccount::BaseUrl() {
  const ClientSettings& settings = ClientSettings::Get();
  // A non-empty override wins before the build kind is even looked at.
  if (std::string server = settings.String(kServerOverride); !server.empty())
    return WithSlash(std::move(server));
  const bool release = Global::Inst()->DevolopType == DevelopType::Release;
  return WithSlash(settings.String(release ? "releaseBaseUrl" : "developBaseUrl"));
}

void SAccount::OverrideBaseUrl(const std::string& url) {
  ClientSettings::Set(kServerOverride, url);
  // The setting keeps the text as given; the next Inst() reads it back and BaseUrl adds any
  // missing slash then.
  Table().reset();
}

// Clears the table and the token but leaves the settings alone, so a "serverBaseUrl" still set
// there shapes the next table too.
void SAccount::ResetForTests() {
  Table().reset();
  aliWtoken.clear();
}

}  // namespace game
