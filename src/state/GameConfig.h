// Launch settings: the build kind and the settings block set on the launch object of the
// first scene.
#pragma once

#include <cstdint>

namespace game {

enum class DevelopType { Test = 0, Debug = 1, Release = 2 };

struct GameConfig {
  bool ShowUnionID = false;   // the login screen shows the union id text
  bool OpenIDFree = false;    // the login screen accepts a typed open id / union id
  bool ShowFPS = false;       // make the frame-rate display
  int32_t Retry = 1;          // HTTP retries
  int32_t RetryInterval = 5;  // seconds between HTTP retries
  bool RequestWeb = true;     // the game record is kept on the server (else only locally)
};

}  // namespace game
