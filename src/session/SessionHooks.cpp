#include "session/SessionHooks.h"
#include "core/ProcessState.h"

namespace game {

namespace {
// Put back by the process reset (tests).
const ProcessStateEntry kProcessReset([] { SessionHooks::Reset(); });
}  // namespace

SessionHooks& SessionHooks::Get() {
  static SessionHooks hooks;
  return hooks;
}

void SessionHooks::Reset() {
  Get() = SessionHooks{};
}

}  // namespace game
