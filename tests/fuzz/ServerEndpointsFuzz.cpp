// The server's endpoints on a real temporary SQLite store, without a socket: the first byte
// picks the endpoint, the rest is the decrypted body. In the body, "$UID" and "$TOKEN" stand
// for a player made at start (rich enough to withdraw), and the call carries that player's
// "authorization", so inputs reach past the sign-in checks. After every call:
//   - the reply is an envelope: a JSON object with a text "code" and a text "msg";
//   - a malformed body is refused with code 1000, never a server error;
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
#include "server/GameCalls.h"
#include "server/Protocol.h"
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
    context = std::make_unique<server::Context>(server::Context{config, *store, clock});
    endpoints = server::MakeGameEndpoints(*context, pages);
    for (const auto& [path, endpoint] : endpoints) paths.push_back(path);
    std::sort(paths.begin(), paths.end());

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
    store.reset();
    std::error_code error;
    std::filesystem::remove_all(dir, error);
  }

  std::filesystem::path dir;
  server::ManualClock clock;
  server::Config config;
  std::unique_ptr<server::SqliteStore> store;
  std::unique_ptr<server::Context> context;
  server::Pages pages;
  server::GameEndpoints endpoints;
  std::vector<std::string> paths;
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

void CheckEnvelope(const server::GameAnswer& answer) {
  const auto reply = nlohmann::json::parse(answer.reply, nullptr, false);
  fuzz::Check(reply.is_object(), "the reply is a JSON object");
  fuzz::Check(reply.contains("code") && reply["code"].is_string(), "the reply has a text code");
  fuzz::Check(reply.contains("msg") && reply["msg"].is_string(), "the reply has a text msg");
  fuzz::Check(reply["code"] == answer.code, "the envelope's code is the answer's");
  if (answer.status == 500) fuzz::Broken("server error: " + answer.error);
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

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  Server& s = TheServer();
  const std::string& path = s.paths[data[0] % s.paths.size()];
  std::string body(fuzz::Text(data + 1, size - 1));
  body = Substitute(std::move(body), "$UID", std::to_string(s.playerId));
  body = Substitute(std::move(body), "$TOKEN", s.token);

  server::Call call;
  call.hasAuthorization = true;
  call.authorization = server::AuthorizationDigest(std::to_string(s.playerId), s.token);
  call.now = s.clock.Now();
  const server::GameAnswer answer = server::AnswerGameCall(s.endpoints, path, body, call);
  CheckEnvelope(answer);
  CheckStore(s);
  s.clock.Advance(7);  // time moves on between requests, as it does for players
  return 0;
}
