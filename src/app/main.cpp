// idlefarm: the game client. `--headless --driver` serves the automation driver on standard
// input and output (or runs `--script FILE`); without it the game runs headless for a few
// frames (the window front end comes with the renderer).
#include <CLI/CLI.hpp>
#include <fstream>
#include <iostream>

#include "app/ClientRuntime.h"
#include "app/Driver.h"
#include "app/GameCommands.h"
#include "data/ClientSettings.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace {
// How long a quitting game waits for its last requests (the server save) to arrive.
constexpr double kQuitSeconds = 5;
}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"idlefarm — the game client"};
  bool headless = false, driver = false;
  std::string script, config, dataDir, server;
  std::vector<std::string> sets;
  int frames = 10;
  cli.add_flag("--headless", headless, "run without a window");
  cli.add_flag("--driver", driver, "serve driver commands on stdin/stdout");
  cli.add_option("--script", script, "run driver commands from a file")->check(CLI::ExistingFile);
  cli.add_option("--config", config, "client settings file")->check(CLI::ExistingFile);
  cli.add_option("--data-dir", dataDir,
                 "the persistent data folder (a fresh one is a new install)");
  cli.add_option("--server", server, "the game server's base address (both build kinds)");
  cli.add_option("--set", sets, "override a setting: KEY=VALUE");
  cli.add_option("--frames", frames, "frames to run headless without the driver");
  CLI11_PARSE(cli, argc, argv);

  if (!config.empty() && !game::ClientSettings::LoadFrom(config)) return 2;
  for (auto& s : sets) {
    auto eq = s.find('=');
    if (eq == std::string::npos) {
      std::cerr << "--set wants KEY=VALUE, not " << s << "\n";
      return 2;
    }
    game::ClientSettings::Set(s.substr(0, eq), s.substr(eq + 1));
  }
  if (!server.empty()) {
    if (server.back() != '/') server += '/';
    // Both build kinds' addresses, and the override that wins over them.
    game::ClientSettings::Set("developBaseUrl", server);
    game::ClientSettings::Set("releaseBaseUrl", server);
    game::ClientSettings::Set("serverBaseUrl", server);
  }

  app::ClientRuntime runtime(dataDir);
  platform::Engine& engine = runtime.engine();
  runtime.Launch();

  if (driver || !script.empty()) {
    // Log lines go to the driver's "log" command, not into the answers on stdout.
    platform::Debug::SetConsoleSink(false);
    app::Driver d(engine, runtime.real(), runtime.wall());
    app::AddGameCommands(d, runtime.host(), runtime.ads());
    if (!script.empty()) {
      std::ifstream in(script);
      d.Serve(in, std::cout);
    } else {
      d.Serve(std::cin, std::cout);
    }
    if (!engine.quitRequested()) engine.Quit();  // the game saves as it does when it quits
    runtime.FinishRequests(kQuitSeconds);
    return 0;
  }
  (void)headless;
  for (int i = 0; i < frames && !engine.quitRequested(); ++i) engine.Frame(app::Driver::kFrame);
  platform::Debug::Log("idlefarm: ran " + std::to_string(frames) + " frames headless");
  if (!engine.quitRequested()) engine.Quit();
  runtime.FinishRequests(kQuitSeconds);
  return 0;
}
