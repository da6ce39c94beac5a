// Small shared types of the tween layer: loop kinds, rotation modes, the callback type.
#pragma once

#include "platform/engine/Delegate.h"

namespace platform {

enum class LoopType {
  Restart,      // each loop starts again from the start value
  Yoyo,         // every other loop plays backwards
  Incremental,  // each loop continues from where the last one ended (a tween's change adds up)
};

enum class RotateMode {
  Fast,           // the shortest way to the end angles (at most 180° per axis)
  FastBeyond360,  // exactly from the current to the given angles, full turns included
};

using TweenCallback = Delegate<void()>;

}  // namespace platform
