/*
 * Builds the running client around the engine and takes it down again. The constructor starts the
 * engine on the runtime's own clocks, registers the game's component types, then adds HTTP, host
 * and ads in the order they depend on each other. Launch loads the first scene, and FinishRequests
 * lets open HTTP requests complete within a time limit.
 */
#include "app/ClientRuntime.h"

#include <chrono>
#include <nlohmann/json.hpp>

#include "launch/ComponentTypes.h"
#include "net/SAccount.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/host/HostSettings.h"
#include "platform/http/CurlTransport.h"
#include "platform/render/WebPageFonts.h"
#include "platform/ui/WebView.h"
#include "platform/web/LiteHtmlPage.h"
#include "state/ClientSettings.h"
#include "ui/UiNetFeedback.h"

namespace app {

namespace {

// Reads the system time and its UTC offset once, as the starting point of a clock that is then set
// by hand.
platform::ManualWallClock NowOnTheSystemClock() {
  platform::SystemWallClock system;
  return platform::ManualWallClock(system.UnixSeconds(), system.UtcOffsetSeconds(system.Now()));
}

}  // namespace

ClientRuntime::ClientRuntime(const std::string& dataDir) : wall_(NowOnTheSystemClock()) {
  platform::EngineOptions options;
  // The engine receives pointers to these two members, so they must stay alive as long as it does.
  options.realClock = &real_;
  options.wallClock = &wall_;
  options.persistentDataPath = dataDir;
  engine_ = std::make_unique<platform::Engine>(options);
  const std::string logFile = platform::Application::persistentDataPath() + "/idlefarm.log";
  if (!platform::Debug::OpenLogFile(logFile))
    platform::Debug::LogWarning("cannot write the log file " + logFile);
  game::RegisterComponentTypes();
  game::UiNetFeedback::InstallForGame();

  http_ = std::make_unique<platform::HttpClient>(std::make_unique<platform::CurlTransport>());
  platform::HostSettings host =
      platform::ReadHostSettings(game::ClientSettings::Get().Section("host"));
  // Replaces whatever address the settings section gave, so that the host and the game's account
  // code use the same server.
  host.serverBaseUrl = game::SAccount::BaseUrl();
  // The host gets a plain pointer to the HTTP client, which therefore has to exist first and be
  // destroyed later.
  host_ = std::make_unique<platform::HostStandIn>(host, http_.get());
  ads_ = std::make_unique<platform::AdSdk>();
  // In-app web pages are laid out with the renderer's fonts, window or not.
  try {
    platform::WebView::SetDocumentFactory(
        platform::web::LiteHtmlFactory(platform::render::CreateWebFonts()));
  } catch (const std::runtime_error& e) {
    // A failure to set up the fonts is logged and the client starts anyway, without web pages.
    platform::Debug::LogError(std::string("web pages cannot be shown: ") + e.what());
  }
}

void ClientRuntime::Launch() {
  platform::SceneManager::LoadScene("Launch");
}

void ClientRuntime::FinishRequests(double seconds) {
  auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  // Ends when no request is running or the time is up, so requests can still be open on return.
  // Waiting in slices of 0.05 s keeps the deadline checked while nothing arrives.
  while (http_->runningCount() > 0 && std::chrono::steady_clock::now() < end) {
    http_->WaitForActivity(0.05);
    http_->Poll();
  }
}

ClientRuntime::~ClientRuntime() {
  // The stand-ins and the client go before the engine whose frames they hook into.
  platform::WebView::SetDocumentFactory({});
  ads_.reset();
  host_.reset();
  http_.reset();
  engine_.reset();
  // Comes last, so that messages logged during the teardown can still reach the log file.
  platform::Debug::OpenLogFile("");
}

}  // namespace app
