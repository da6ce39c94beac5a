// One animal's growth: a calf (BORN) becomes grown (Big) at half its total growing time and
// ready to be collected (TakeAway) at the end of it. It drives a Timer component on the
// animal's object — the timer's half-way event makes the animal grown, its completion makes
// it collectable — and keeps the stage in the animal's AnimalData.
//
//   growSystem.InitAnimals(data, growUpFx);
//   growSystem.timer = obj->AddComponent<Timer>();
//   growSystem.SetTimer();
//
// Owned by the animal's state machine. Main thread only; the timer steps on the fixed step.
#pragma once

#include <memory>

#include "core/Timer.h"
#include "farm/AnimalData.h"
#include "platform/engine/Delegate.h"
#include "platform/engine/Object.h"
#include "platform/engine/ParticleEffect.h"

namespace game {

class GrowSystem {
 public:
  GrowSystem() = default;
  GrowSystem(const GrowSystem&) = delete;
  GrowSystem& operator=(const GrowSystem&) = delete;
  ~GrowSystem();

  // Keeps the record and the ripening effect; the total time is the record's.
  void InitAnimals(std::shared_ptr<game::AnimalData> animalData,
                   platform::ParticleEffect* growUpFX);
  // Sets the attached timer to the animal's age and total time and listens to its events.
  void SetTimer();
  // Makes the animal ripe at the next fixed step.
  void AccelerateTime();
  // Adds seconds of growth (time the game spent paused).
  void RefreshGrowTime(float seconds);

  void BornState();
  void GrowUpState();
  void TakeAwayState();

  // Seconds of growth left (total − the timer's running time); 0 once the timer is gone.
  float RemainingTime() const;
  const std::shared_ptr<game::AnimalData>& animalData() const { return _animalData; }

  platform::Ref<Timer> timer;  // the growth timer on the animal's object
  platform::MulticastDelegate<void()> growUpAction;
  platform::MulticastDelegate<void()> bornAction;
  platform::MulticastDelegate<void()> takeAwayAction;
  bool isTakeAway = false;
  float growUpTotalTime = 0;
  float growUpChangeTime = 0;  // half the total time until grown; informational

 private:
  void Unsubscribe();

  std::shared_ptr<game::AnimalData> _animalData;
  platform::Ref<platform::ParticleEffect> _growUpFX;
  platform::Ref<Timer> subscribed_;  // the timer whose events call this growth
};

}  // namespace game
