// idlefarm-server: serves the game (default), runs an operator command (`admin …`), brings the
// database's schema up to date (`migrate`), or prints a sample request for load tests
// (`sample-request …`).
#include <pthread.h>
#include <signal.h>

#include <CLI/CLI.hpp>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <thread>

#include "server/Admin.h"
#include "server/Clock.h"
#include "server/Config.h"
#include "server/GameServer.h"
#include "server/OpenStore.h"
#include "server/RequestLog.h"
#include "server/SampleRequest.h"

namespace {

using namespace server;

int Serve(const Config& config) {
  // SIGINT and SIGTERM are taken by one watcher thread (blocked everywhere else, so every
  // thread made from here on inherits the mask) and end the serving gracefully.
  // A shell starts background jobs with SIGINT ignored; an ignored signal never reaches
  // sigwait, so the default is restored first.
  signal(SIGINT, SIG_DFL);
  signal(SIGTERM, SIG_DFL);
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  std::FILE* logFile = stderr;
  if (!config.logFile.empty()) {
    logFile = std::fopen(config.logFile.c_str(), "a");
    if (!logFile) {
      std::cerr << "cannot open the log file " << config.logFile << "\n";
      return 1;
    }
  }
  int exitCode = 0;
  {
    RequestLog log(RequestLog::ToFile(logFile));
    OpenedStore opened = OpenStore(config, config.databaseReaders);
    Store& store = *opened.store;
    SystemClock clock;
    log.Line("database " + opened.description + " at schema version " +
             std::to_string(opened.schemaVersion));
    std::error_code error;
    if (!std::filesystem::is_regular_file(config.update.apkFile, error))
      log.Line("the update file " + config.update.apkFile + " is missing; its address answers 404");

    GameServer server(config, store, clock, log);
    server.Start(config.listenHost, config.listenPort);

    std::atomic<bool> signalled = false;
    std::thread watcher([&] {
      int signal = 0;
      sigwait(&stopSignals, &signal);
      signalled = true;
      log.Line(std::string("stopping on ") + (signal == SIGINT ? "SIGINT" : "SIGTERM"));
      server.RequestStop();
    });
    server.Wait();
    if (!signalled) {
      pthread_kill(watcher.native_handle(), SIGTERM);
      exitCode = 1;
    }
    watcher.join();
  }
  if (logFile != stderr) std::fclose(logFile);
  return exitCode;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"idlefarm-server: the idlefarm game server"};
  std::string configPath = "config/server.json";
  app.add_option("--config", configPath, "settings file")->capture_default_str();

  auto* admin = app.add_subcommand("admin", "Operator commands (admin --help lists them)");
  auto* migrate = app.add_subcommand("migrate", "Bring the database's schema to this version");
  admin->prefix_command();
  admin->set_help_flag();  // `admin --help` is answered by the operator commands' own list

  std::string identity = "bench", path, query, gameVer = "1.0.0";
  auto* sample = app.add_subcommand("sample-request", "Print a valid request of a test player");
  sample->add_option("--identity", identity, "stand-in WeChat identity")->capture_default_str();
  sample->add_option("--game-ver", gameVer, "game version in the request")->capture_default_str();
  sample->add_option("path", path, "endpoint path, e.g. data/GetUserData")->required();
  sample->add_option("query", query, "what follows the identity, e.g. Type=SignIn");

  CLI11_PARSE(app, argc, argv);

  try {
    Config config = LoadConfig(configPath);
    if (*migrate) {
      std::cout << MigrateStore(config) << "\n";
      return 0;
    }
    if (*admin) {
      OpenedStore opened = OpenStore(config, 1);
      SystemClock clock;
      return RunAdminCommand(admin->remaining(), *opened.store, clock, std::cout);
    }
    ValidateConfig(config);
    if (*sample) {
      OpenedStore opened = OpenStore(config, 1);
      SystemClock clock;
      WriteSampleRequest(config, *opened.store, clock.Now(), identity, path, query, gameVer,
                         std::cout);
      return 0;
    }
    return Serve(config);
  } catch (const std::exception& e) {
    std::cerr << "idlefarm-server: " << e.what() << "\n";
    return 1;
  }
}
