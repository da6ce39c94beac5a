// Where the UI's own placements are measured from. The UI root is a screen-space canvas whose
// world units are screen pixels, so the "origin" of floating UI (tips, fly-in layers) is the
// centre of the UI root and one unit of UI motion is 100 reference pixels at the canvas'
// current scale.
#pragma once

#include "platform/engine/Math.h"

namespace game {

class UiSpace {
 public:
  // The world position of the UI root's centre (the world origin when there is no root).
  static platform::Vector3 Origin();
  // One unit of UI motion, in world units.
  static float Unit();

  static constexpr float kUnitReferencePixels = 100;
};

}  // namespace game
