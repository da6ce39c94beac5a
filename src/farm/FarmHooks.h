// Where the farm reaches the features built on it (the idle auto-guide) once its scene has
// started. Each fills its hook when it exists; an empty hook is skipped.
#pragma once

#include <functional>

namespace game {

struct FarmHooks {
  std::function<void()> farmStarted;  // the lands are set up and the herd is back

  static FarmHooks& Get() {
    static FarmHooks hooks;
    return hooks;
  }
  static void Reset() { Get() = {}; }
};

}  // namespace game
