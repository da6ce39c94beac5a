#include "ads/bonus/BonusHooks.h"
#include "core/ProcessState.h"

namespace game {

namespace {
// Put back by the process reset (tests).
const ProcessStateEntry kProcessReset([] { BonusHooks::Get() = {}; });
}  // namespace

BonusHooks& BonusHooks::Get() {
  static BonusHooks hooks;
  return hooks;
}

}  // namespace game
