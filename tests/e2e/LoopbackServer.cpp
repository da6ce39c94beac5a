/*
 * Runs a real game server inside the test process, with its database and update package in a fresh
 * temporary directory. The constructor layers the settings, builds the store and the log, hands
 * both to the server and starts it, which settles the port and with it the base URL. The log's
 * sink and LogText share one text buffer under a mutex.
 */
#include "e2e/LoopbackServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "platform/crypto/Random.h"

namespace e2e {

namespace {

nlohmann::json ShippedSettings() {
  std::ifstream file(IDLEFARM_SOURCE_CONFIG "/server.json");
  if (!file) throw std::runtime_error("config/server.json cannot be read");
  std::stringstream text;
  text << file.rdbuf();
  return nlohmann::json::parse(text.str());
}

}  // namespace

LoopbackServer::LoopbackServer(int64_t now, std::string_view overrides, int port) : clock_(now) {
  dir_ = std::filesystem::temp_directory_path() /
         ("idlefarm-e2e-" + platform::crypto::RandomString(12, "abcdefghijklmnop"));
  std::filesystem::create_directories(dir_);
  std::ofstream(dir_ / "idlefarm-update.apk") << std::string(200'000, 'A');

  nlohmann::json settings = ShippedSettings();
  settings.merge_patch({{"database", (dir_ / "server.sqlite").string()},
                        {"threads", 16},
                        {"databaseReaders", 2},
                        {"pagesDir", IDLEFARM_SERVER_PAGES},
                        {"update", {{"apkFile", (dir_ / "idlefarm-update.apk").string()}}}});
  // Applied last, so a test's values win over the shipped ones and those set above. Objects merge
  // key by key: naming one key of "update" keeps its others, and a null removes a key.
  settings.merge_patch(nlohmann::json::parse(overrides));
  config_ = server::ConfigFromJson(settings.dump());
  server::ValidateConfig(config_);

  store_ = std::make_unique<server::SqliteStore>(config_.database.path, config_.databaseReaders);
  log_ = std::make_unique<server::RequestLog>([this](std::string_view text) {
    std::lock_guard lock(logMutex_);
    logText_ += text;
  });
  server_ = std::make_unique<server::GameServer>(config_, *store_, clock_, *log_);
  port = server_->Start("127.0.0.1", port);
  baseUrl_ = "http://127.0.0.1:" + std::to_string(port) + "/";
  // The addresses the server hands out (APK, head images, QR pictures) name the port it got.
  config_.publicBaseUrl = baseUrl_;
  config_.share.inviteUrl = baseUrl_ + "invite/";
}

LoopbackServer::~LoopbackServer() {
  // The server was given the store and the log, so it goes before them. remove_all takes an error
  // code so that a failed deletion throws nothing out of the destructor.
  server_.reset();
  log_.reset();
  store_.reset();
  std::error_code error;
  std::filesystem::remove_all(dir_, error);
}

int LoopbackServer::FreePort() {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  // The port is still 0 here, so bind lets the system choose one and getsockname reads it back.
  if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
    throw std::runtime_error("no free loopback port");
  close(fd);
  return ntohs(address.sin_port);
}

std::string LoopbackServer::LogText() {
  log_->Flush();  // the log writes on a thread of its own; a reply's line is already queued
  std::lock_guard lock(logMutex_);
  return logText_;
}

}  // namespace e2e
