// The launch component of the first scene: it holds the build kind and the launch settings.
// Its launch sequence (settings into Global, channel ids from the host, the ad SDK, the build
// kind, the life cycle, then the boot flow) runs when it is created.
#pragma once

#include "platform/engine/Component.h"
#include "startup/GameConfig.h"

namespace game {

class LaunchGame : public platform::Component {
 public:
  DevelopType developType = DevelopType::Test;
  GameConfig gameConfig;
};

// Applies the build kind: a release build that is not a debug build writes no log, and never
// shows the frame-rate display.
class Develop {
 public:
  explicit Develop(DevelopType type);
  void Init() {}
};

}  // namespace game
