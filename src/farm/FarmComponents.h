// Registers the farm's scene components with the prefab reader: "AnimalsMgr",
// "FactoryManager" (field "selectItems": the land slots' paths from its object, in slot order)
// and "LockItem". Calling it again is harmless.
#pragma once

namespace game {

void RegisterFarmComponents();

}  // namespace game
