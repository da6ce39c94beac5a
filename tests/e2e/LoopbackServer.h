// The game server for end-to-end tests: the shipped settings (config/server.json, so the
// secrets the game is built with must match the server's), a temporary database, a free
// loopback port and a clock the test moves by hand.
#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "server/Clock.h"
#include "server/Config.h"
#include "server/GameServer.h"
#include "server/RequestLog.h"
#include "server/SqliteStore.h"

namespace e2e {

class LoopbackServer {
 public:
  // `overrides` is JSON laid over the shipped settings; `port` 0 takes any free port.
  explicit LoopbackServer(int64_t now, std::string_view overrides = "{}", int port = 0);
  ~LoopbackServer();

  // "http://127.0.0.1:<port>/"
  const std::string& baseUrl() const { return baseUrl_; }
  const std::filesystem::path& dir() const { return dir_; }
  const server::Config& config() const { return config_; }
  server::ManualClock& clock() { return clock_; }
  server::Store& store() { return *store_; }
  // The request log so far: every request answered before this call has its line in it.
  std::string LogText();
  // A loopback port nobody listens on now (for a server that is started later).
  static int FreePort();

 private:
  std::filesystem::path dir_;
  server::Config config_;
  server::ManualClock clock_;
  std::mutex logMutex_;
  std::string logText_;
  std::unique_ptr<server::SqliteStore> store_;
  std::unique_ptr<server::RequestLog> log_;
  std::unique_ptr<server::GameServer> server_;
  std::string baseUrl_;
};

}  // namespace e2e
