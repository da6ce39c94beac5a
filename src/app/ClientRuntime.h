// Everything the game runs on in this process, made in the order the engine's contracts ask:
// the clocks, the engine, the prefab component types, the HTTP client over libcurl, the host
// stand-in (its values from the "host" settings, its WeChat stand-in at the game server) and
// the ad SDK stand-in; what the network layer shows goes to the views.
#pragma once

#include <memory>
#include <string>

#include "platform/ads/AdSdk.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/host/HostStandIn.h"
#include "platform/http/HttpClient.h"

namespace app {

class ClientRuntime {
 public:
  // `dataDir`: the persistent folder (empty: the user's default); the log goes to its
  // "idlefarm.log". The clocks are manual and follow the frames, started at the system's
  // wall-clock time and zone.
  explicit ClientRuntime(const std::string& dataDir);
  ~ClientRuntime();
  ClientRuntime(const ClientRuntime&) = delete;
  ClientRuntime& operator=(const ClientRuntime&) = delete;

  platform::Engine& engine() { return *engine_; }
  platform::ManualRealClock& real() { return real_; }
  platform::ManualWallClock& wall() { return wall_; }
  platform::HttpClient& http() { return *http_; }
  platform::HostStandIn& host() { return *host_; }
  platform::AdSdk& ads() { return *ads_; }

  // Loads the first scene, whose launch component starts the game.
  void Launch();
  // Lets the requests still running finish (the saves of a quitting game), for at most
  // `seconds` of real time.
  void FinishRequests(double seconds);

 private:
  platform::ManualRealClock real_;
  platform::ManualWallClock wall_;
  std::unique_ptr<platform::Engine> engine_;
  std::unique_ptr<platform::HttpClient> http_;
  std::unique_ptr<platform::HostStandIn> host_;
  std::unique_ptr<platform::AdSdk> ads_;
};

}  // namespace app
