// The level-up scene of a newly unlocked land: the camera rig flies over the land slot (its
// child "head") with the given offset while the player's drags and taps are off, and gives
// them back when it arrives.
#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"

namespace game {

class FarmCamera {
 public:
  static constexpr const char* kHeadChild = "head";
  static constexpr float kMoveSmooth = 1;

  // Nothing without the camera rig or without the slot's "head".
  static void ShowLand(platform::GameObject* slot, platform::Vector3 offset);
};

}  // namespace game
