#include "net/NetHooks.h"
#include "core/ProcessState.h"

namespace game {

namespace {
// Put back by the process reset (tests).
const ProcessStateEntry kProcessReset([] { NetHooks::Reset(); });
}  // namespace

NetHooks& NetHooks::Get() {
  static NetHooks hooks;
  return hooks;
}

}  // namespace game
