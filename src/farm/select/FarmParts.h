// The pieces of the farm's behaviour layer that the taps and popups act on — the current land
// cursor, an animal's own land and state machine, the flights of pickups — behind a few
// functions, so the popups read as their rules and not as the layer's plumbing.
#pragma once

#include <cstdint>

#include "platform/engine/GameObject.h"

namespace game {

class AnimalsBase;
class FSMBase;
class LockItem;

namespace farm_parts {

// The land id of the current land (the population manager's node set); −1 when none.
int32_t CurrentLandId();
// The animal's own land (the node set its driver took its node from) becomes the current one.
void MakeAnimalLandCurrent(AnimalsBase& animal);
// The slot's land (node set and born points) becomes the current one.
void MakeSlotLandCurrent(LockItem& slot);
// The land id of the animal's own land; −1 when it has none.
int32_t LandIdOf(AnimalsBase& animal);
FSMBase* StateMachineOf(AnimalsBase& animal);

struct Released {
  bool ok = false;
  int32_t landId = -1;
  int32_t animalsNum = 0;  // animals left on the land
};
// Frees the animal's node in its own land's node set and counts one animal fewer there.
Released ReleaseFromOwnLand(AnimalsBase& animal);

// Ends a pickup's flight at once (it goes back to its pool).
void CompletePickup(platform::GameObject* pickup);
// Holds a pickup's flight while an offer for it is open.
void PausePickup(platform::GameObject* pickup);

}  // namespace farm_parts
}  // namespace game
