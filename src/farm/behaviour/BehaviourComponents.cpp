/*
 * Leaves registration to each behaviour component's own Register, so a type's prefab name and
 * field reading stay beside its code.
 */
#include "farm/behaviour/BehaviourComponents.h"

#include "farm/behaviour/AstarAIPro.h"
#include "farm/behaviour/BornMgr.h"
#include "farm/behaviour/FSMBase.h"
#include "farm/behaviour/MoveTarget.h"
#include "farm/behaviour/NodeMgr.h"

namespace game {

void RegisterFarmBehaviourComponents() {
  FSMBase::Register();
  AstarAIPro::Register();
  Node::Register();
  NodeMgr::Register();
  BornMgr::Register();
  MoveTarget::Register();
}

}  // namespace game
