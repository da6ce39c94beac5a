/*
 * Builds trigger objects from their ids and runs the transition check: AddMap stores a target
 * state beside its trigger, and Reason looks the target up by the id of the trigger that held,
 * then hands it to the machine.
 */
#include "farm/behaviour/FSMState.h"

#include "farm/behaviour/FSMBase.h"
#include "farm/behaviour/FSMStates.h"

namespace game {

std::unique_ptr<FSMTrigger> MakeTrigger(FSMTriggerID id) {
  std::unique_ptr<FSMTrigger> t;
  switch (id) {
    case FSMTriggerID::StandToEat:
      t = std::make_unique<StandToEatTrigger>();
      break;
    case FSMTriggerID::StandToPatrol:
      t = std::make_unique<StandToPatrolTrigger>();
      break;
    case FSMTriggerID::EatToStand:
      t = std::make_unique<EatToStandTrigger>();
      break;
    case FSMTriggerID::PatrolToStand:
      t = std::make_unique<PatrolToStandTrigger>();
      break;
    case FSMTriggerID::NoHealth:
      return nullptr;
  }
  // Init sets the id that Reason uses as its key; without it the id would stay NoHealth and miss
  // the mapping.
  if (t) t->Init();
  return t;
}

void FSMState::AddMap(FSMTriggerID trigger, FSMStateID state) {
  map[trigger] = state;
  if (auto t = MakeTrigger(trigger)) Triggers.push_back(std::move(t));
}

void FSMState::Reason(FSMBase& fsm) {
  for (auto& t : Triggers) {
    if (!t->HandleTrigger(fsm)) continue;
    stateID = map[t->TriggerID()];
    fsm.ChangeActiveState(stateID);
    // Stop here: this state has been left, and another trigger could move the machine a second
    // time.
    return;
  }
}

}  // namespace game
