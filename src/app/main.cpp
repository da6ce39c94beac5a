// idlefarm: the game client. By default it opens the game in a window (without a display it
// says so, plays headless up to the game view and writes a screenshot). `--headless --driver`
// serves the automation driver on standard input and output (or runs `--script FILE`);
// `--screenshot FILE` plays headless up to a view and writes the picture the window would show.
#include <CLI/CLI.hpp>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "app/AdsCommands.h"
#include "app/AutoPlay.h"
#include "app/ClientRuntime.h"
#include "app/ContrastCommand.h"
#include "app/Driver.h"
#include "app/FarmCommands.h"
#include "app/FeatureCommands.h"
#include "app/GameCommands.h"
#include "app/ScreenshotCommand.h"
#include "app/WindowFrontEnd.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "state/ClientSettings.h"
#include "ui/UILayer.h"

namespace {

// How long a quitting game waits for its last requests (the server save) to arrive.
constexpr double kQuitSeconds = 5;
// Game time a headless start may take to reach the view of a screenshot.
constexpr float kPlaySeconds = 120;

// Where a window-less start leaves its picture: var/screenshots/<local time>.png.
std::string DefaultScreenshotPath() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char name[32];
  std::strftime(name, sizeof name, "%Y%m%d-%H%M%S.png", &local);
  return (std::filesystem::path("var") / "screenshots" / name).string();
}

// Plays headless up to `view` and writes the screenshot; the process's exit status.
int PlayAndShoot(app::ClientRuntime& runtime, const std::string& view, const std::string& file) {
  platform::Debug::SetConsoleSink(false);
  app::Driver driver(runtime.engine(), runtime.real(), runtime.wall());
  std::string error;
  if (!app::PlayTo(driver, view, kPlaySeconds, error)) {
    std::cerr << "idlefarm: " << error << "\n";
    return 1;
  }
  driver.Run("wait 1");  // let the view's opening animation settle
  app::Screenshots shots;
  bool saved = false;
  try {
    saved = shots.Save(file);
  } catch (const std::runtime_error& e) {
    std::cerr << "idlefarm: cannot draw the screenshot: " << e.what() << "\n";
  }
  if (!saved) return 1;
  std::cout << "idlefarm: screenshot of " << view << " written to " << file << "\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"idlefarm — the game client"};
  bool headless = false, driver = false, verbose = false;
  std::string script, config, dataDir, server, screenshot;
  std::string atView = game::UIPath::GAMEVIEW;
  std::vector<std::string> sets;
  int frames = 10;
  cli.add_flag("--headless", headless, "run without a window");
  cli.add_flag("--driver", driver, "serve driver commands on stdin/stdout");
  cli.add_option("--script", script, "run driver commands from a file")->check(CLI::ExistingFile);
  cli.add_option("--screenshot", screenshot,
                 "play headless up to --at-view, write the picture there as PNG, and exit");
  cli.add_option("--at-view", atView, "the view of --screenshot")->capture_default_str();
  cli.add_option("--config", config, "client settings file")->check(CLI::ExistingFile);
  cli.add_option("--data-dir", dataDir,
                 "the persistent data folder (a fresh one is a new install)");
  cli.add_option("--server", server, "the game server's base address (both build kinds)");
  cli.add_option("--set", sets, "override a setting: KEY=VALUE");
  cli.add_option("--frames", frames, "frames to run with --headless alone");
  cli.add_flag("--verbose", verbose,
               "every log line on the terminal too (they are always in the data folder's "
               "idlefarm.log)");
  CLI11_PARSE(cli, argc, argv);

  platform::Debug::SetVerbose(verbose);
  if (!config.empty() && !game::ClientSettings::LoadFrom(config)) {
    std::cerr << "idlefarm: the settings in " << config << " cannot be read\n";
    return 2;
  }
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
  int status = 0;

  if (driver || !script.empty()) {
    // Log lines go to the driver's "log" command, not into the answers on stdout.
    platform::Debug::SetConsoleSink(false);
    app::Driver d(engine, runtime.real(), runtime.wall());
    app::AddGameCommands(d, runtime.host(), runtime.ads());
    app::AddFarmCommands(d);
    app::AddFeatureCommands(d);
    app::AddAdsCommands(d, runtime.ads());
    app::Screenshots shots;
    app::AddScreenshotCommand(d, shots);
    app::AddContrastCommand(d, shots);
    if (!script.empty()) {
      std::ifstream in(script);
      d.Serve(in, std::cout);
    } else {
      d.Serve(std::cin, std::cout);
    }
  } else if (!screenshot.empty()) {
    status = PlayAndShoot(runtime, atView, screenshot);
  } else if (headless) {
    for (int i = 0; i < frames && !engine.quitRequested(); ++i) engine.Frame(app::Driver::kFrame);
    platform::Debug::Log("idlefarm: ran " + std::to_string(frames) + " frames headless");
  } else {
    std::string error;
    if (!app::RunInWindow(runtime, error)) {
      const std::string file = DefaultScreenshotPath();
      std::cout << "idlefarm: no window can be opened here (" << error
                << "); playing headless up to the game view instead\n";
      status = PlayAndShoot(runtime, game::UIPath::GAMEVIEW, file);
    }
  }
  // The game saves as it quits; its last requests get a moment to arrive.
  if (!engine.quitRequested()) engine.Quit();
  runtime.FinishRequests(kQuitSeconds);
  return status;
}
