// Where the main HUD reaches features that come later (the treasure bowl, the new-player
// guide). The launch fills them (launch/LayerHooks); an empty hook is skipped.
#pragma once

#include <cstdint>
#include <functional>

namespace game {

struct HudHooks {
  std::function<void()> initChips;                       // start the treasure bowl
  std::function<void(bool)> getChipServerData;           // ask the server for the pieces
  std::function<void(int32_t newUserCount)> startGuide;  // the guide from its saved step

  static HudHooks& Get();
  static void Reset() { Get() = {}; }
};

}  // namespace game
