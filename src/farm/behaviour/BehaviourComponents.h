// Registers the behaviour components by their prefab type names: "FSMBase", "AstarAIPro",
// "Node", "NodeMgr", "BornMgr", "MoveTarget". Called once with the other registrations.
#pragma once

namespace game {

void RegisterFarmBehaviourComponents();

}  // namespace game
