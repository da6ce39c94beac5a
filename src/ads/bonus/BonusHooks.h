// Where the bonus popups reach the farm's visitors (the launch fills these hooks):
// the car's gift cycle, the small visiting animal and the crab. A hook left empty is skipped (an
// object is then no car and no small animal, and a caught crab is not reset).
//
//   BonusHooks::Get().carClickAniOf = [](platform::GameObject* o) -> platform::Component* {
//     return o->GetComponent<CarClickAniController>();
//   };
//   BonusHooks::Get().playCarDelayedAni = [](platform::Component* c) {
//     static_cast<CarClickAniController*>(c)->DeilyShowAni();
//   };
#pragma once

#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace game {

struct BonusHooks {
  // The car click animation on a scene object (`CarClickAniController`), or none.
  std::function<platform::Component*(platform::GameObject* obj)> carClickAniOf;
  // Restarts a car's gift cycle: its delayed animation (`CarClickAniController::DeilyShowAni`).
  std::function<void(platform::Component* carClickAni)> playCarDelayedAni;
  // Whether a scene object is a small visiting animal (it has the visitor movement
  // `NPCNodeAI`).
  std::function<bool(platform::GameObject* obj)> isSmallVisitor;
  // Makes the caught crab vanish and schedules its return (`CrabManager::ResetPos`).
  std::function<void()> crabResetPos;

  static BonusHooks& Get();
  static void Reset() { Get() = {}; }
};

}  // namespace game
