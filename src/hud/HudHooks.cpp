#include "hud/HudHooks.h"
#include "core/ProcessState.h"

namespace game {

namespace {
// Put back by the process reset (tests).
const ProcessStateEntry kProcessReset([] { HudHooks::Reset(); });
}  // namespace

HudHooks& HudHooks::Get() {
  static HudHooks hooks;
  return hooks;
}

}  // namespace game
