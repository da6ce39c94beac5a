// The base of one behaviour state and of the triggers that leave it. A state maps trigger ids
// to the states they lead to; its triggers are asked in the order the mappings were added,
// and the first that holds moves the machine on.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "farm/behaviour/FSMTypes.h"

namespace game {

class FSMBase;

class FSMTrigger {
 public:
  virtual ~FSMTrigger() = default;
  FSMTriggerID TriggerID() const { return triggerID_; }
  virtual void Init() = 0;
  virtual bool HandleTrigger(FSMBase& fsm) = 0;

 protected:
  FSMTriggerID triggerID_ = FSMTriggerID::NoHealth;
};

// The trigger object of an id (StandToEat → StandToEatTrigger), initialised; none for
// NoHealth.
std::unique_ptr<FSMTrigger> MakeTrigger(FSMTriggerID id);

class FSMState {
 public:
  virtual ~FSMState() = default;

  FSMStateID StateID() const { return id_; }

  virtual void Init() = 0;
  virtual void EnterState(FSMBase& /*fsm*/) {}
  virtual void ActionState(FSMBase& /*fsm*/) {}
  virtual void ExitState(FSMBase& /*fsm*/) {}

  // Maps a trigger to the state it leads to and appends the trigger's object.
  void AddMap(FSMTriggerID trigger, FSMStateID state);
  // Asks the triggers in order; the first that holds changes the machine's state.
  void Reason(FSMBase& fsm);

  std::map<FSMTriggerID, FSMStateID> map;
  std::vector<std::unique_ptr<FSMTrigger>> Triggers;
  FSMStateID stateID = FSMStateID::None;  // where the last transition led

 protected:
  FSMStateID id_ = FSMStateID::None;
};

}  // namespace game
