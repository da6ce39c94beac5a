#include "features/FeatureHooks.h"

#include "core/ProcessState.h"

namespace game {

namespace {
// Put back by the process reset (tests).
const ProcessStateEntry kProcessReset([] { FeatureHooks::Reset(); });
}  // namespace

FeatureHooks& FeatureHooks::Get() {
  static FeatureHooks hooks;
  return hooks;
}

}  // namespace game
