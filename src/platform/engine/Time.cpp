/*
 * Reads the engine's real and wall clocks at the moment of the call, giving 0 when there is no
 * current engine.
 */
#include "platform/engine/Time.h"

#include "platform/engine/Engine.h"

namespace platform {

double Time::realtimeSinceStartupAsDouble() {
  auto* e = Engine::Current();
  return e ? e->realClock().Seconds() - e->realStart_ : 0;
}

float Time::realtimeSinceStartup() {
  return static_cast<float>(realtimeSinceStartupAsDouble());
}

double Time::wallClock() {
  auto* e = Engine::Current();
  return e ? e->wallClock().UnixSeconds() : 0;
}

}  // namespace platform
