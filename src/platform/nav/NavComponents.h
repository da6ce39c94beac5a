// Registers the path-finding components by their prefab type names: "NavSurface",
// "NavObstacle", "NavAgent". Called once with the other registrations.
#pragma once

namespace platform {

void RegisterNavComponents();

}  // namespace platform
