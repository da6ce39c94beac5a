// Registers every component type that prefab and scene files may name (the widgets, the
// effects, the game's own scene behaviours). Called once before the first prefab loads.
#pragma once

namespace game {

void RegisterComponentTypes();

}  // namespace game
