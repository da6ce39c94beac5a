/*
 * Gathers the registration calls of the navigation components into one entry point.
 */
#include "platform/nav/NavComponents.h"

#include "platform/nav/NavAgent.h"
#include "platform/nav/NavObstacle.h"
#include "platform/nav/NavSurface.h"

namespace platform {

void RegisterNavComponents() {
  NavSurface::Register();
  NavObstacle::Register();
  NavAgent::Register();
}

}  // namespace platform
