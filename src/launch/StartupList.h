// Puts every start-up manager that exists into its slot of the start-up list, so that
// LifeCycleManager::Init makes them in the list's order. The launch calls it once.
#pragma once

namespace game {

void RegisterStartupManagers();

}  // namespace game
