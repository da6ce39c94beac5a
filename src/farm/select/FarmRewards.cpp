#include "farm/select/FarmRewards.h"

#include "core/ProcessState.h"
#include "farm/FarmHooks.h"

namespace game {

namespace {
// Put back by the process reset (tests).
const ProcessStateEntry kProcessReset([] {
  FarmRewards::Reset();
  FarmHooks::Reset();
});
}  // namespace

FarmRewards& FarmRewards::Get() {
  static FarmRewards rewards;
  return rewards;
}

void FarmRewards::Reset() {
  Get() = {};
}

}  // namespace game
