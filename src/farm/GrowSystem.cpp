/*
 * Takes an animal through its growth stages by hanging two handlers on a Timer: the interval event
 * leads to GrowUpState and completion to TakeAwayState. InitAnimals must run before SetTimer,
 * which needs the record and the total time taken from it. Each state method writes the stage into
 * the shared AnimalData before it calls its delegate, so listeners read the new stage.
 */
#include "farm/GrowSystem.h"

#include "core/AudioManager.h"
#include "platform/engine/Log.h"
#include "state/Global.h"

namespace game {

using platform::Debug;
using Callback = platform::Delegate<void()>;

GrowSystem::~GrowSystem() {
  Unsubscribe();
}

void GrowSystem::InitAnimals(std::shared_ptr<game::AnimalData> animalData,
                             platform::ParticleEffect* growUpFX) {
  _animalData = std::move(animalData);
  _growUpFX = growUpFX;
  growUpTotalTime = _animalData ? _animalData->growTotalTime : 0;
  growUpChangeTime = growUpTotalTime * 0.5f;
  if (!growUpAction.Empty()) growUpAction();
}

void GrowSystem::SetTimer() {
  if (!timer || !_animalData) return;
  // Drops the earlier handlers first, so a second call neither doubles them nor leaves an old
  // timer calling this object.
  Unsubscribe();
  timer->delay = growUpTotalTime;
  timer->currentTime = _animalData->growTime;
  timer->onIntervalEvent += Callback::Bind<&GrowSystem::GrowUpState>(this);
  timer->onCompleteEvent += Callback::Bind<&GrowSystem::TakeAwayState>(this);
  subscribed_ = timer;
}

void GrowSystem::Unsubscribe() {
  // Works on subscribed_ rather than the public timer, which may have been replaced since the
  // handlers were added.
  if (Timer* t = subscribed_.get()) {
    t->onIntervalEvent.Remove(Callback::Bind<&GrowSystem::GrowUpState>(this));
    t->onCompleteEvent.Remove(Callback::Bind<&GrowSystem::TakeAwayState>(this));
  }
  subscribed_ = nullptr;
}

void GrowSystem::AccelerateTime() {
  // A completed timer stays behind until the end of its frame; it is no longer growing.
  if (!timer || isTakeAway || !_animalData) return;
  timer->currentTime = _animalData->growTotalTime;
}

void GrowSystem::RefreshGrowTime(float seconds) {
  if (!timer || isTakeAway) return;
  timer->currentTime += seconds;
}

float GrowSystem::RemainingTime() const {
  if (isTakeAway || !_animalData) return 0;
  const float current = timer ? timer->currentTime : _animalData->growTotalTime;
  // With a total of 120 and the timer at 45 this gives 75; without a timer, current equals the
  // total and the result is 0.
  return _animalData->growTotalTime - current;
}

void GrowSystem::BornState() {
  Debug::Log("进入初始状态");
  if (_animalData) _animalData->growType = AnimalGrowType::BORN;
  if (!bornAction.Empty()) bornAction();
  isTakeAway = false;
}

void GrowSystem::GrowUpState() {
  Debug::Log("进入长大状态");
  if (_animalData) _animalData->growType = AnimalGrowType::Big;
  growUpChangeTime = 0;
  if (!growUpAction.Empty()) growUpAction();
}

void GrowSystem::TakeAwayState() {
  Debug::Log("进入可收取状态");
  if (_growUpFX) _growUpFX->Play();
  if (Global::Inst()->IsInitAnimals) AudioManager::Inst()->Play(ToString(GameAudio::GrowUp), false);
  if (_animalData) _animalData->growType = AnimalGrowType::TakeAway;
  if (!takeAwayAction.Empty()) takeAwayAction();
  isTakeAway = true;
}

}  // namespace game
