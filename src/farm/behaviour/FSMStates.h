// The three behaviour states of a farm animal and the four triggers between them:
//   Standing 5–10 s, then (even chance) Eating 5–10 s or Patrolling until the driver has
//   reached its node; then Standing again. Each state sets its animator flag while it lasts.
#pragma once

#include <cstdint>

#include "farm/behaviour/FSMState.h"

namespace game {

class StandState final : public FSMState {
 public:
  StandState() { Init(); }
  void Init() override { id_ = FSMStateID::Standing; }
  void EnterState(FSMBase& fsm) override;
  void ActionState(FSMBase& fsm) override;
  void ExitState(FSMBase& fsm) override;

  int32_t randSeed = 0;      // 1: patrol next, 0: eat next
  int32_t randEatCount = 0;  // drawn and kept; nothing reads it
  int32_t standTime = 0;     // seconds this stand lasts
};

class EatState final : public FSMState {
 public:
  EatState() { Init(); }
  void Init() override { id_ = FSMStateID::Eating; }
  void EnterState(FSMBase& fsm) override;
  void ActionState(FSMBase& fsm) override;
  void ExitState(FSMBase& fsm) override;
};

class PatrollingState final : public FSMState {
 public:
  PatrollingState() { Init(); }
  void Init() override { id_ = FSMStateID::Patrolling; }
  void EnterState(FSMBase& fsm) override;
  void ExitState(FSMBase& fsm) override;
};

class StandToEatTrigger final : public FSMTrigger {
 public:
  void Init() override { triggerID_ = FSMTriggerID::StandToEat; }
  bool HandleTrigger(FSMBase& fsm) override;
};

class StandToPatrolTrigger final : public FSMTrigger {
 public:
  void Init() override { triggerID_ = FSMTriggerID::StandToPatrol; }
  bool HandleTrigger(FSMBase& fsm) override;
};

class EatToStandTrigger final : public FSMTrigger {
 public:
  void Init() override { triggerID_ = FSMTriggerID::EatToStand; }
  bool HandleTrigger(FSMBase& fsm) override;
};

class PatrolToStandTrigger final : public FSMTrigger {
 public:
  void Init() override { triggerID_ = FSMTriggerID::PatrolToStand; }
  bool HandleTrigger(FSMBase& fsm) override;
};

}  // namespace game
