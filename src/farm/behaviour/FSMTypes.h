// The ids of the animals' behaviour states and of the triggers between them.
#pragma once

#include <cstdint>

namespace game {

// `Default` asks the machine for its default state; no state carries it as its own id.
enum class FSMStateID : int32_t { None = 0, Default = 1, Standing = 2, Patrolling = 3, Eating = 4 };

// `NoHealth` names no trigger.
enum class FSMTriggerID : int32_t {
  NoHealth = 0,
  StandToEat = 1,
  StandToPatrol = 2,
  EatToStand = 3,
  PatrolToStand = 4,
};

}  // namespace game
