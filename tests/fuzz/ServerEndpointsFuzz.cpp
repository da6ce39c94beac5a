// The server's handling of a request, whole but without a socket (`GameServer::Handle`), on a
// real temporary SQLite store: the first byte picks the endpoint, the rest is the JSON body,
// which the target encrypts as the game does. In the body, "$UID" and "$TOKEN" stand for a
// player made at start (rich enough to withdraw), and the request carries that player's
// "authorization", so inputs reach past the sign-in checks. After every request:
//   - the reply is an envelope: a JSON object with a text "code" and a text "msg";
//   - nothing is a server error (status 500): a malformed body is refused;
//   - no balance went below zero;
//   - no withdrawal tier is paid (or held) twice for a player.
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "FuzzTarget.h"
#include "server/Clock.h"
#include "server/Config.h"
#include "server/GameServer.h"
#include "server/Protocol.h"
#include "server/RequestBuilder.h"
#include "server/RequestLog.h"
#include "server/SqliteStore.h"

namespace {

struct Server {
  Server() : clock(1'798'000'000) {
    dir = std::filesystem::temp_directory_path() /
          ("idlefarm-fuzz-server-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::ifstream file(IDLEFARM_SOURCE_CONFIG "/server.json");
    std::stringstream text;
    text << file.rdbuf();
    nlohmann::json settings = nlohmann::json::parse(text.str());
    settings.merge_patch(
        {{"database", {{"kind", "sqlite"}, {"path", (dir / "server.sqlite").string()}}},
         {"databaseReaders", 1}});
    config = server::ConfigFromJson(settings.dump());
    store = std::make_unique<server::SqliteStore>(config.database.path, config.databaseReaders);
    log = std::make_unique<server::RequestLog>([](std::string_view) {});
    game = std::make_unique<server::GameServer>(config, *store, clock, *log);

    server::Player player;
    player.openid = "fuzz-openid";
    player.unionid = "fuzz-unionid";
    player.nickname = "fuzz";
    player.token = "fuzz-token-0123456789";
    player.red = 5'000'000;
    player.diamond = 100;
    player.createdAt = player.lastLoginAt = clock.Now();
    store->Write([&](server::StoreTx& tx) { playerId = tx.InsertPlayer(player); });
    token = player.token;
  }
  ~Server() {
    game.reset();
    store.reset();
    std::error_code error;
    std::filesystem::remove_all(dir, error);
  }

  std::filesystem::path dir;
  server::ManualClock clock;
  server::Config config;
  std::unique_ptr<server::SqliteStore> store;
  std::unique_ptr<server::RequestLog> log;
  std::unique_ptr<server::GameServer> game;
  int64_t playerId = 0;
  std::string token;
};

Server& TheServer() {
  static Server server;
  return server;
}

std::string Substitute(std::string text, const std::string& what, const std::string& with) {
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
  return text;
}

void CheckEnvelope(const server::HttpResponse& response) {
  fuzz::Check(response.status != 500, "no server error: " + response.body);
  const auto reply = nlohmann::json::parse(response.body, nullptr, false);
  fuzz::Check(reply.is_object(), "the reply is a JSON object");
  fuzz::Check(reply.contains("code") && reply["code"].is_string(), "the reply has a text code");
  fuzz::Check(reply.contains("msg") && reply["msg"].is_string(), "the reply has a text msg");
}

void CheckStore(Server& s) {
  s.store->Read([&](server::StoreTx& tx) {
    for (const server::Player& p : tx.ListPlayers(1000)) {
      fuzz::Check(
          p.red >= 0 && p.diamond >= 0 && p.exp >= 0 && p.tjhcFen >= 0 && p.withdrawnRed >= 0,
          "no balance below zero");
      std::set<int32_t> tiers;
      for (const server::Withdrawal& w : tx.PlayerWithdrawals(p.id)) {
        if (w.kind != server::WithdrawalKind::kTier) continue;
        if (w.state == server::WithdrawalState::kRejected) continue;
        fuzz::Check(tiers.insert(w.tierId).second, "no tier is paid twice");
      }
    }
  });
}

}  // namespace

// Every path the game posts to, and one it does not.
constexpr const char* kPaths[] = {
    "data/Register",
    "data/GetUserData",
    "data/GetUserDataWithDraw",
    "config/GetGameConfig",
    "data/GetGameData",
    "config/GetDailyRewardConfig",
    "data/GetDailyRewardData",
    "/Game/NormalGetRed",
    "/Game/NormalGetRes",
    "config/GetWithdrawConfig",
    "Game/WithDrawal",
    "Game/Share",
    "Game/RewardVideoCheck",
    "data/GetTXData",
    "data/GetSelfTXData",
    "Event/Record",
    "Data/RefreshOnlineTime",
    "Data/Save",
    "Game/GameGuide",
    "Game/RewardVideoFirst",
    "data/GetJBPData",
    "Game/NoSuchThing",
};

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  Server& s = TheServer();
  const std::string path = std::string("/") + kPaths[data[0] % std::size(kPaths)];
  std::string body(fuzz::Text(data + 1, size - 1));
  body = Substitute(std::move(body), "$UID", std::to_string(s.playerId));
  body = Substitute(std::move(body), "$TOKEN", s.token);

  const std::string key = "Fz0Key9a";
  server::HttpRequest request;
  request.method = "POST";
  request.target = request.path = path;
  request.remoteAddress = "127.0.0.1";
  request.headers = {
      {"key", key},
      {"authorization", server::AuthorizationDigest(std::to_string(s.playerId), s.token)},
      {"Content-Type", "application/x-www-form-urlencoded"}};
  request.body = "body=" + server::EncryptBody(body, key);
  const server::HttpResponse response = s.game->Handle(request);
  if (std::getenv("FUZZ_VERBOSE"))  // what each input got, when looking at a corpus
    std::fprintf(stderr, "%s %d %.200s\n", path.c_str(), response.status, response.body.c_str());
  CheckEnvelope(response);
  CheckStore(s);
  s.clock.Advance(7);  // time moves on between requests, as it does for players
  return 0;
}
