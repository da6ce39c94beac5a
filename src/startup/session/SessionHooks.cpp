/*
 * Holds one process-wide SessionHooks object; Reset assigns a fresh default over it, so references
 * from Get stay valid.
 */
#include "startup/session/SessionHooks.h"

namespace game {

SessionHooks& SessionHooks::Get() {
  static SessionHooks hooks;
  return hooks;
}

void SessionHooks::Reset() {
  Get() = SessionHooks{};
}

}  // namespace game
