/*
 * Sets up and tears down the server under test and plays its client. SetUp makes a temporary
 * directory and calls UseSettings, which turns JSON into a checked config and hands over to Start;
 * the store and the log outlive a restart, the server does not. Post builds a request and PostRaw
 * sends it. Register yields the Account that the login and video helpers need. The server, these
 * helpers and the admin commands share clock_, so a test that advances it moves them together.
 */
#include "ServerFixture.h"

#include <fstream>
#include <sstream>
#include "TestPostgres.h"

#include "data/records/CashReplies.h"
#include "data/records/LoginRecords.h"
#include "data/records/RewardReplies.h"
#include "platform/crypto/Random.h"
#include "server/Admin.h"
#include "server/PgStore.h"
#include "server/Protocol.h"
#include "server/RequestBuilder.h"
#include "server/SqliteStore.h"

namespace server::testing {

// A string code comes back as it is and a number as its JSON text, so both 0 and "0" give the "0"
// that ok() looks for. A reply without a code gives an empty string, which ok() refuses.
std::string Reply::code() const {
  if (!json.is_object() || !json.contains("code")) return "";
  return json["code"].is_string() ? json["code"].get<std::string>() : json["code"].dump();
}

std::string Reply::msg() const {
  return json.is_object() && json.contains("msg") && json["msg"].is_string()
             ? json["msg"].get<std::string>()
             : "";
}

std::string StoreName(const ::testing::TestParamInfo<StoreKind>& info) {
  return info.param == StoreKind::kPostgres ? "postgres" : "sqlite";
}

void PrintTo(StoreKind kind, std::ostream* out) {
  *out << (kind == StoreKind::kPostgres ? "postgres" : "sqlite");
}

StoreKind ServerTest::Kind() const {
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  if (suiteKind_) return *suiteKind_;
  // GetParam may be called only in a parameterised test, so value_param, which is null in a plain
  // TEST_F, is asked first.
  return test && test->value_param() ? GetParam() : StoreKind::kSqlite;
}

void ServerTest::SetUp() {
  dir_ = std::filesystem::temp_directory_path() /
         ("idlefarm-server-test-" + platform::crypto::RandomString(12, "abcdefghijklmnop"));
  std::filesystem::create_directories(dir_);
  std::ofstream(dir_ / "idlefarm-1.1.0.apk") << "PK-not-really-an-apk";
  UseSettings("{}");
}

void ServerTest::TearDown() {
  // The server was given the log and the store by reference, so it goes first. The store must
  // close its connections before DropDatabase, as PostgreSQL refuses to drop a database in use.
  server_.reset();
  log_.reset();
  store_.reset();
  if (!pgConnection_.empty())
    (postgres_ ? *postgres_ : TestPostgres::Shared()).DropDatabase(pgConnection_);
  std::error_code error;
  std::filesystem::remove_all(dir_, error);
}

void ServerTest::UseSettings(std::string_view json) {
  server_.reset();
  // The base settings are built anew on each call, so changes from an earlier call do not carry
  // over.
  nlohmann::json settings = {
      {"listen", "127.0.0.1:0"},
      {"database", (dir_ / "test.sqlite").string()},
      {"threads", 32},
      {"databaseReaders", 2},
      {"secrets",
       {{"sign", kSign},
        {"deviceSecret", kDeviceSecret},
        {"wechatAppId", kAppId},
        {"wechatAppSecret", kAppSecret}}},
      // Chips come by chance; tests that want them ask for them.
      {"chips", {{"videoPieceChancePercent", 0}, {"videoTjhcChancePercent", 0}}},
      {"update", {{"apkFile", (dir_ / "idlefarm-1.1.0.apk").string()}, {"minVersion", "1.0.0"}}},
      {"pagesDir", IDLEFARM_SERVER_PAGES},
  };
  // A merge patch goes into nested objects key by key, and a null removes a key: {"chips":
  // {"videoPieceChancePercent": 100}} leaves videoTjhcChancePercent at 0.
  settings.merge_patch(nlohmann::json::parse(json));
  settings_ = settings;
  config_ = ConfigFromJson(settings.dump());
  ValidateConfig(config_);
  Start();
}

void ServerTest::Start() {
  // SetUp has already opened the store when a test calls UseSettings, so players last across the
  // restart, and a new "database" or "databaseReaders" does not reopen it.
  if (!store_ && Kind() == StoreKind::kPostgres) {
    pgConnection_ = (postgres_ ? *postgres_ : TestPostgres::Shared()).NewDatabase();
    store_ = std::make_unique<PgStore>(pgConnection_, 8);
  } else if (!store_) {
    store_ = std::make_unique<SqliteStore>(config_.database.path, config_.databaseReaders);
  }
  if (!log_)
    log_ = std::make_unique<RequestLog>([this](std::string_view text) {
      std::lock_guard lock(logMutex_);
      logText_ += text;
    });
  server_ = std::make_unique<GameServer>(config_, *store_, clock_, *log_);
  port_ = server_->Start("127.0.0.1", 0);
  // Addresses the server hands out point at the port it got; set before any request.
  config_.publicBaseUrl = "http://127.0.0.1:" + std::to_string(port_) + "/";
  config_.share.inviteUrl = config_.publicBaseUrl + "invite/";
}

Reply ServerTest::PostRaw(std::string_view path, std::string_view form,
                          const httplib::Headers& headers, int port) {
  httplib::Client client("127.0.0.1", port ? port : port_);
  client.set_tcp_nodelay(true);
  // A test that names its own content type sends that one.
  auto result =
      client.Post(std::string(path), headers, std::string(form),
                  headers.count("Content-Type") ? "" : "application/x-www-form-urlencoded");
  Reply reply;
  if (!result) throw std::runtime_error("no reply from " + std::string(path));
  reply.status = result->status;
  reply.text = result->body;
  // With exceptions off, a failed parse yields a discarded value. It is turned into null, so
  // code() and msg() find no object and give empty strings.
  reply.json = nlohmann::json::parse(reply.text, nullptr, false);
  if (reply.json.is_discarded()) reply.json = nullptr;
  return reply;
}

Reply ServerTest::Post(std::string_view address, const Account* account, Send send) {
  BuiltRequest request = BuildRequest(address);
  // BuildRequest has already encrypted under a key of its own. Another key means encrypting the
  // same JSON again, and the assignment inside the call also puts that key into the "key" header.
  // The risk token below covers the body, so it has to come after this.
  if (send.key) request.body = EncryptBody(request.json, request.key = *send.key);
  httplib::Headers headers = {{"key", request.key}};
  if (account && send.authorization)
    headers.emplace("authorization", send.authorizationValue.value_or(
                                         AuthorizationDigest(account->userId, account->token)));
  if (send.riskToken)
    headers.emplace("wToken", send.riskTokenValue.value_or(RiskToken(request.body, kDeviceSecret)));
  return PostRaw("/" + request.path, "body=" + request.body, headers, send.port);
}

httplib::Result ServerTest::Get(std::string_view pathAndQuery) {
  httplib::Client client("127.0.0.1", port_);
  return client.Get(std::string(pathAndQuery));
}

std::string ServerTest::V(const Account& account, bool withTime) const {
  return VerifyInfoText(account.userId, account.token, kGameVer,
                        withTime ? std::optional<int64_t>(clock_.Now()) : std::nullopt);
}

Account ServerTest::Register(std::string_view identity, std::string_view fatherId) {
  auto code = Get("/dev/wx/authorize?identity=" + std::string(identity));
  if (!code || code->status != 200) throw std::runtime_error("no authorization code");
  auto token = Get("/sns/oauth2/access_token?appid=" + std::string(kAppId) +
                   "&secret=" + std::string(kAppSecret) + "&code=" + code->body +
                   "&grant_type=authorization_code");
  auto info = game::ParseRecord<game::WXLoginInfo>(token->body);
  auto user = Get("/sns/userinfo?access_token=" + info.access_token + "&openid=" + info.openid);
  auto profile = game::ParseRecord<game::UserInfo>(user->body);

  game::NewPlayerLogin login;
  login.openid = info.openid;
  login.unionid = info.unionid;
  login.nickname = profile.nickname;
  login.access_token = info.access_token;
  login.refresh_token = info.refresh_token;
  login.headurl = profile.headimgurl;
  login.channel = "1001";
  login.deviceno = "860000000000001";
  login.Fatherid = std::string(fatherId);
  login.game_ver = std::string(kGameVer);
  login.session = "abc";
  Reply reply = Post("data/Register?verifyinfo=" + game::DumpRecord(login));
  if (!reply.ok())
    throw std::runtime_error("registration refused: " + reply.text + "\n" + LogText());
  Account account;
  account.sheet = reply.Data<game::UserInfoSheet>();
  account.userId = account.sheet.UserID;
  account.token = account.sheet.TokenID;
  account.openid = info.openid;
  return account;
}

// Returns the reply unchecked, so tests can look at refusals. The account is const and keeps the
// sheet it had; call Sheet for the current record.
Reply ServerTest::Login(const Account& account, std::string_view path) {
  game::ReturningPlayerLogin login;
  login.UserID = account.userId;
  login.TokenID = account.token;
  login.game_ver = std::string(kGameVer);
  login.session = "abc";
  return Post(std::string(path) + "?verifyinfo=" + game::DumpRecord(login), &account);
}

game::UserInfoSheet ServerTest::Sheet(const Account& account) {
  Reply reply = Login(account, "data/GetUserDataWithDraw");
  if (!reply.ok()) throw std::runtime_error("no player record: " + reply.text);
  return reply.Data<game::UserInfoSheet>();
}

std::string ServerTest::FirstVideo(const Account& account, std::string_view adId) {
  Reply reply = Post(
      "Game/RewardVideoFirst?verifyinfo=" + V(account) + "&adId=" + std::string(adId), &account);
  if (!reply.ok()) return "";
  return reply.Data<game::RewardVideoFirst>().skey;
}

// Sends as Key the adId that FirstVideo was given, with the skey it returned. The default Send
// adds the risk token; a caller passing its own Send has to ask for it again.
Reply ServerTest::CheckVideo(const Account& account, std::string_view type, std::string_view adId,
                             std::string_view skey, Send send) {
  std::string address =
      "Game/RewardVideoCheck?verifyinfo=" + V(account) + "&Type=" + std::string(type) +
      "&ADSource=pangle&Time=" + std::to_string(clock_.Now()) + "&Key=" + std::string(adId) +
      "&VideoID=945000001&skey=" + std::string(skey) + "&sign=" + std::string(kSign);
  return Post(address, &account, send);
}

// Moves clock_ past the cool-down even when the check was refused, so a time read before the call
// is out of date afterwards.
Reply ServerTest::WatchVideo(const Account& account, std::string_view type) {
  std::string adId = "ad" + std::to_string(++adCounter_) + "f0e1d2c3b4a5968778695a4b3c2d1e0f";
  std::string skey = FirstVideo(account, adId);
  if (skey.empty()) throw std::runtime_error("no video key");
  Reply reply = CheckVideo(account, type, adId, skey);
  // The game waits out the cool-down before its next video.
  clock_.Advance(config_.gameConfig.cVideoCD + 1);
  return reply;
}

std::string ServerTest::Admin(const std::vector<std::string>& args, int* exitCode) {
  // What the server acknowledged without waiting for it (online time, event records) is
  // written first, as it is within moments on a running server.
  store_->Write([](StoreTx&) {});
  std::ostringstream out;
  int code = RunAdminCommand(args, *store_, clock_, out);
  if (exitCode) *exitCode = code;
  return out.str();
}

// Each future can be read only once, so the vector is used up afterwards, and get() rethrows what
// the request threw. A reply with code "0" but success false is not counted and fails the test,
// since only "3005" is accepted there.
int PaidWithdrawals(std::vector<std::future<Reply>>& replies) {
  int paid = 0;
  for (auto& future : replies) {
    Reply reply = future.get();
    if (reply.ok() && reply.Whole<game::WithDrawal>().data.success)
      ++paid;
    else
      EXPECT_EQ(reply.code(), "3005") << reply.text;
  }
  return paid;
}

std::string ServerTest::LogText() {
  // Flush comes before the lock: the log's callback takes logMutex_ too, and flushing while
  // holding it could deadlock.
  log_->Flush();
  std::lock_guard lock(logMutex_);
  return logText_;
}

}  // namespace server::testing
