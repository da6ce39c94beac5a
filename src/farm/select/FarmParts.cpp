/*
 * Small bridges from the taps and popups to the population manager and to an animal's driver. The
 * current land is not stored here: it is the node set held by the population manager, which the
 * two setters overwrite and CurrentLandId reads back. A land is told apart by its node set's
 * Index, with −1 standing for none.
 */
#include "farm/select/FarmParts.h"

#include "farm/AnimalsBase.h"
#include "farm/AnimalsMgr.h"
#include "farm/LockItem.h"
#include "farm/behaviour/AstarAIPro.h"
#include "farm/behaviour/BornMgr.h"
#include "farm/behaviour/FSMBase.h"
#include "farm/behaviour/MoveTarget.h"
#include "farm/behaviour/NodeMgr.h"

namespace game::farm_parts {

int32_t CurrentLandId() {
  AnimalsMgr* mgr = AnimalsMgr::Inst();
  return mgr && mgr->nodeMgr ? mgr->nodeMgr->Index : -1;
}

void MakeAnimalLandCurrent(AnimalsBase& animal) {
  AnimalsMgr* mgr = AnimalsMgr::Inst();
  if (mgr && animal.astarAI && animal.astarAI->nodeMgr()) mgr->nodeMgr = animal.astarAI->nodeMgr();
}

void MakeSlotLandCurrent(LockItem& slot) {
  AnimalsMgr* mgr = AnimalsMgr::Inst();
  if (!mgr) return;
  mgr->nodeMgr = slot.nodeMgr();
  mgr->bornMgr = slot.bornMgr();
}

int32_t LandIdOf(AnimalsBase& animal) {
  NodeMgr* land = animal.astarAI ? animal.astarAI->nodeMgr() : nullptr;
  return land ? land->Index : -1;
}

FSMBase* StateMachineOf(AnimalsBase& animal) {
  return animal.fsm.get();
}

// The count is lowered before it is copied into the result, so the caller gets the number left. An
// animal without a current node is still counted off; one without a land gives the default result,
// with ok false.
Released ReleaseFromOwnLand(AnimalsBase& animal) {
  NodeMgr* land = animal.astarAI ? animal.astarAI->nodeMgr() : nullptr;
  if (!land) return {};
  if (platform::Transform* node = animal.astarAI->currentPos()) land->ResetNode(node);
  land->CalculationAnimalNum("-");
  return {true, land->Index, land->animalsNum};
}

void CompletePickup(platform::GameObject* pickup) {
  if (auto* flight = pickup ? pickup->GetComponent<MoveTarget>() : nullptr)
    flight->OnCompleteCallBack();
}

void PausePickup(platform::GameObject* pickup) {
  if (auto* flight = pickup ? pickup->GetComponent<MoveTarget>() : nullptr) flight->PauseDT();
}

}  // namespace game::farm_parts
