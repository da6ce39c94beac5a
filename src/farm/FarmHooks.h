// Where the farm reaches the features built on it once its scene has started (the lands are
// set up and the herd is back). The launch fills them (launch/LayerHooks); an empty hook is
// skipped.
#pragma once

#include <functional>

namespace game {

struct FarmHooks {
  std::function<void()> startVisitors;   // the crab and the cars, once the guide is over
  std::function<void()> startAutoGuide;  // the idle auto-guide on the camera rig

  static FarmHooks& Get() {
    static FarmHooks hooks;
    return hooks;
  }
  static void Reset() { Get() = {}; }
};

}  // namespace game
