/*
 * Implements the states and the triggers that link them, which communicate through fields of the
 * FSMBase they are given. A state sets a deadline on entry and raises a flag once it passes, the
 * matching trigger reads that flag, and the flag is cleared before it could end a later visit too
 * early.
 */
#include "farm/behaviour/FSMStates.h"

#include "farm/FarmRandom.h"
#include "farm/behaviour/AstarAIPro.h"
#include "farm/behaviour/FSMBase.h"

namespace game {

namespace {
constexpr const char* kStand = "isStand";
constexpr const char* kEat = "isEat";
constexpr const char* kPatrol = "isPatrol";
}  // namespace

// ---- Standing ----

void StandState::EnterState(FSMBase& fsm) {
  // One generator serves all three draws (and every animal), so they are independent even
  // within one millisecond.
  FarmRandom& r = fsm.random();
  standTime = r.Range(5, 10);
  // Both ends must be drawable: 1 leads to patrolling and 0 to eating.
  randSeed = r.Range(0, 1);
  randEatCount = r.Range(2, 4);
  fsm.standTime = FSMBase::Now() + standTime;
  // Left over from the previous stand, this flag would let StandToEatTrigger hold on the next
  // check.
  fsm.standOver = false;
  fsm.SetAnimatorBool(kStand, true);
}

void StandState::ActionState(FSMBase& fsm) {
  if (FSMBase::Now() < fsm.standTime) return;
  if (randSeed == 1) {
    fsm.toPatrol = true;
  } else if (randSeed == 0) {
    fsm.toEat = true;
    randSeed = -1;
  }
  fsm.standOver = true;
}

void StandState::ExitState(FSMBase& fsm) {
  fsm.SetAnimatorBool(kStand, false);
}

// ---- Eating ----

void EatState::EnterState(FSMBase& fsm) {
  fsm.eatTime = FSMBase::Now() + fsm.random().Range(5, 10);
  fsm.SetAnimatorBool(kEat, true);
}

void EatState::ActionState(FSMBase& fsm) {
  if (FSMBase::Now() >= fsm.eatTime) fsm.eatOver = true;
}

void EatState::ExitState(FSMBase& fsm) {
  fsm.toEat = false;
  // Without this the next meal would end at its first trigger check.
  fsm.eatOver = false;
  fsm.SetAnimatorBool(kEat, false);
}

// ---- Patrolling: lasts until the driver reaches its node ----

void PatrollingState::EnterState(FSMBase& fsm) {
  fsm.SetAnimatorBool(kPatrol, true);
}

void PatrollingState::ExitState(FSMBase& fsm) {
  // Cleared on leaving, or the next stand would turn straight back into a patrol.
  fsm.toPatrol = false;
  fsm.SetAnimatorBool(kPatrol, false);
}

// ---- Triggers ----

bool StandToEatTrigger::HandleTrigger(FSMBase& fsm) {
  // This trigger is asked before StandToPatrolTrigger, and standOver is raised for both outcomes.
  // With a draw of 1, toPatrol blocks it and the patrol trigger holds instead.
  return fsm.standOver && !fsm.toPatrol;
}

bool StandToPatrolTrigger::HandleTrigger(FSMBase& fsm) {
  return fsm.toPatrol;
}

bool EatToStandTrigger::HandleTrigger(FSMBase& fsm) {
  return fsm.eatOver;
}

bool PatrolToStandTrigger::HandleTrigger(FSMBase& fsm) {
  // Without an AstarAIPro on the object this never holds, and patrolling goes on.
  return fsm.astarAI && fsm.astarAI->isMoveComplete;
}

}  // namespace game
