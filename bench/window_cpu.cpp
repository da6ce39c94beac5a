// The window client's share of one core, in its own process on a real display: a returning
// player past the guide (the bench script makes one) signs in silently, the driver closes the
// start's popups, and the game runs in its window for a while, drawing as a player sees it.
// Modes: "idle" — the farm as it is, no popup; "popup" — with the lucky wheel's popup
// open over it, opening as the window starts; "always" — every frame drawn whole and presented at
// 60 a second (the most any animation costs).
//
//   window_cpu SERVER_URL DATA_DIR idle|popup|always [SECONDS]
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "app/ClientRuntime.h"
#include "app/Driver.h"
#include "app/FarmCommands.h"
#include "app/FeatureCommands.h"
#include "app/GameCommands.h"
#include "app/WindowFrontEnd.h"
#include "platform/engine/Log.h"
#include "state/ClientSettings.h"

namespace {

double CpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  auto s = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
  return s(u.ru_utime) + s(u.ru_stime);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::cerr << "usage: window_cpu SERVER_URL DATA_DIR idle|popup|always [SECONDS]\n";
    return 2;
  }
  std::string server = argv[1];
  const std::string mode = argv[3];
  const double seconds = argc > 4 ? std::stod(argv[4]) : 20;
  for (const char* key : {"developBaseUrl", "releaseBaseUrl", "serverBaseUrl"})
    game::ClientSettings::Set(key, server);

  app::ClientRuntime runtime(argv[2]);
  runtime.Launch();
  platform::Debug::SetConsoleSink(false);
  app::Driver driver(runtime.engine(), runtime.real(), runtime.wall());
  app::AddGameCommands(driver, runtime.host(), runtime.ads());
  app::AddFarmCommands(driver);
  app::AddFeatureCommands(driver);
  std::vector<std::string> commands = {"until view UI/BASE_UI/GameView 300", "wait 3"};
  for (const char* close : {"close UI/MIDDLE_UI/SignInView", "close UI/MIDDLE_UI/TurnTableView"})
    commands.push_back(close);  // the start's popups, when it opens any
  if (mode == "popup") commands.push_back("open UI/MIDDLE_UI/TurnTableView");
  commands.push_back("views");
  for (const std::string& command : commands)
    std::cerr << command << ": " << driver.Run(command) << "\n";

  app::WindowRun run;
  run.seconds = seconds;
  run.redrawEveryFrame = mode == "always";
  std::string error;
  const double cpu0 = CpuSeconds();
  const auto wall0 = std::chrono::steady_clock::now();
  if (!app::RunInWindow(runtime, error, run)) {
    std::cerr << "window_cpu: " << error << "\n";
    return 1;
  }
  const double wall =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
  const double cpu = CpuSeconds() - cpu0;
  std::printf("%-7s %5.1f %% of a core (%.2f s of CPU in %.1f s)\n", mode.c_str(), 100 * cpu / wall,
              cpu, wall);
  runtime.engine().Quit();
  runtime.FinishRequests(5);
  return 0;
}
