// A real server on a free loopback port with a temporary database and a hand-driven clock,
// run once on each store (SQLite and PostgreSQL: TEST_P and IDLEFARM_ON_EVERY_STORE), and a
// client that speaks to it as the game does: it builds every body from the request
// address (the query turned into JSON, DES under a fresh key, hex) and sends the "key",
// "authorization" and "wToken" headers the game would.
#pragma once

#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <future>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "data/records/RecordJson.h"
#include "data/records/UserInfoSheet.h"
#include "server/Clock.h"
#include "server/Config.h"
#include "server/GameServer.h"
#include "server/RequestLog.h"
#include "server/Store.h"

namespace server::testing {

inline constexpr std::string_view kSign = "5b1f0e9d8c7a6b5a4f3e2d1c0b9a8f7e";
inline constexpr std::string_view kDeviceSecret = "device-secret-for-tests";
inline constexpr std::string_view kAppId = "wx0test0app0id";
inline constexpr std::string_view kAppSecret = "wechat-app-secret-for-tests";
inline constexpr std::string_view kGameVer = "1.0.0";
// 2023-11-15 06:13:20 in UTC+8: early on a game day.
inline constexpr int64_t kStartTime = 1'700'000'000;

struct Reply {
  int status = 0;
  std::string text;
  nlohmann::json json;  // null when the text is not JSON

  std::string code() const;
  std::string msg() const;
  bool ok() const { return status == 200 && code() == "0"; }
  const nlohmann::json& data() const { return json.at("data"); }
  template <class T>
  T Data() const {
    auto record = game::ParseReplyData<T>(text);
    if (!record) throw std::runtime_error("reply has no data: " + text);
    return *record;
  }
  template <class T>
  T Whole() const {
    return game::ParseRecord<T>(text);
  }
};

// A player as the game keeps it: the stored ids.
struct Account {
  std::string userId;
  std::string token;
  std::string openid;
  game::UserInfoSheet sheet;  // the record of the last login
};

// Extra headers or changes for one request.
struct Send {
  bool authorization = true;                      // send the header the game would send
  std::optional<std::string> authorizationValue;  // send this instead
  bool riskToken = false;                         // the "wToken" header (protected requests only)
  std::optional<std::string> riskTokenValue;
  std::optional<std::string> key;  // encrypt under this key
  int port = 0;                    // another server's port, in place of the test's own
};
inline Send NoAuthorization() {
  Send send;
  send.authorization = false;
  return send;
}
inline Send WithAuthorization(std::string value) {
  Send send;
  send.authorizationValue = std::move(value);
  return send;
}
inline Send WithRiskToken(std::optional<std::string> value = std::nullopt) {
  Send send;
  send.riskToken = true;
  send.riskTokenValue = std::move(value);
  return send;
}

// How many of the replies to concurrent withdrawals of one tier paid; each other one must be
// the refusal of a tier already paid ("3005").
int PaidWithdrawals(std::vector<std::future<Reply>>& replies);

class TestPostgres;

enum class StoreKind { kSqlite, kPostgres };
std::string StoreName(const ::testing::TestParamInfo<StoreKind>& info);
void PrintTo(StoreKind kind, std::ostream* out);

// Runs every TEST_P of the suite on each store.
#define IDLEFARM_ON_EVERY_STORE(Suite)                                                 \
  INSTANTIATE_TEST_SUITE_P(Stores, Suite,                                              \
                           ::testing::Values(::server::testing::StoreKind::kSqlite,    \
                                             ::server::testing::StoreKind::kPostgres), \
                           ::server::testing::StoreName)

class ServerTest : public ::testing::TestWithParam<StoreKind> {
 protected:
  // The store of this run; a plain TEST_F runs on SQLite unless the suite chose one.
  StoreKind Kind() const;
  std::optional<StoreKind> suiteKind_;
  TestPostgres* postgres_ = nullptr;  // the PostgreSQL to use; the shared one when null

  void SetUp() override;
  void TearDown() override;

  // Restarts the server with these settings laid over the test settings (same database).
  void UseSettings(std::string_view json);

  // Posts the request address (path + "?" + query) as the game does.
  Reply Post(std::string_view address, const Account* account = nullptr, Send send = {});
  // A raw post: the form text and headers as given.
  Reply PostRaw(std::string_view path, std::string_view form, const httplib::Headers& headers,
                int port = 0);
  httplib::Result Get(std::string_view pathAndQuery);

  // The verifyinfo text of the account, with the time when asked.
  std::string V(const Account& account, bool withTime = false) const;

  // Signs in a test identity through the WeChat stand-in and registers it.
  Account Register(std::string_view identity, std::string_view fatherId = "1");
  // Logs in with the stored ids (the returning-player record).
  Reply Login(const Account& account, std::string_view path = "data/GetUserData");
  game::UserInfoSheet Sheet(const Account& account);

  // A rewarded video, end to end: RewardVideoFirst, then RewardVideoCheck of `type`.
  Reply WatchVideo(const Account& account, std::string_view type);
  Reply CheckVideo(const Account& account, std::string_view type, std::string_view adId,
                   std::string_view skey, Send send = WithRiskToken());
  std::string FirstVideo(const Account& account, std::string_view adId);  // the skey

  // Runs an admin command; returns its output.
  std::string Admin(const std::vector<std::string>& args, int* exitCode = nullptr);

  std::string LogText();

  std::filesystem::path dir_;
  Config config_;
  nlohmann::json settings_;  // the test settings as last used
  ManualClock clock_{kStartTime};
  std::unique_ptr<Store> store_;
  std::string pgConnection_;  // the test's own PostgreSQL database, when on PostgreSQL
  std::mutex logMutex_;
  std::string logText_;
  std::unique_ptr<RequestLog> log_;
  std::unique_ptr<GameServer> server_;
  int port_ = 0;
  int adCounter_ = 0;

 private:
  void Start();
};

}  // namespace server::testing
