/*
 * Runs a component's life cycle and hosts its coroutines. GameObject and Engine call the Run
 * methods, whose flags make Awake, Start and OnDestroy happen at most once and keep OnEnable and
 * OnDisable paired. Enabling puts the component in the engine's per-frame list and queues its
 * Start; disabling takes it out of that list.
 */
#include "platform/engine/Component.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Routine.h"

namespace platform {

Component::~Component() {
  if (activeIndex_ >= 0 || startQueued_) {
    if (auto* e = Engine::Current()) {
      e->UnregisterActive(this);
      e->CancelStart(this);
    }
  }
  // The list is moved out and each host cleared first, so that killing a routine cannot reach back
  // into a component being destroyed.
  auto routines = std::move(routines_);
  for (auto& r : routines) {
    r->host = nullptr;
    r->Kill();
  }
}

Transform* Component::transform() const {
  return gameObject_ ? gameObject_->transform() : nullptr;
}

const std::string& Component::name() const {
  static const std::string none;
  return gameObject_ ? gameObject_->name() : none;
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && gameObject_ && gameObject_->activeInHierarchy() && !destroyed_;
}

void Component::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  if (on)
    RunEnable();
  else
    RunDisable();
}

void Component::RunAwake() {
  if (awoken_ || destroyed_) return;
  awoken_ = true;
  Awake();
}

void Component::RunEnable() {
  if (enableInEffect_ || destroyed_ || !enabled_ || !gameObject_ ||
      !gameObject_->activeInHierarchy())
    return;
  // Set before the hook runs, so a nested call returns at once and OnEnable can switch the
  // component off again; in that case no Start is queued.
  enableInEffect_ = true;
  auto* e = Engine::Current();
  if (receivesFrameHooks_) e->RegisterActive(this);
  OnEnable();
  if (!started_ && enableInEffect_) e->QueueStart(this);
}

void Component::RunDisable() {
  if (!enableInEffect_) return;
  enableInEffect_ = false;
  if (activeIndex_ >= 0) Engine::Current()->UnregisterActive(this);
  OnDisable();
}

void Component::RunDestroy() {
  if (destroyed_) return;
  // Must precede setting destroyed_, so that OnDisable still sees a live component. A component
  // that never awoke gets no OnDestroy.
  RunDisable();
  destroyed_ = true;
  StopAllCoroutines();
  if (awoken_) OnDestroy();
}

RoutineHandle Component::StartCoroutine(Routine routine) {
  auto h = routine.Release();
  if (!h) return {};
  if (destroyed_ || !gameObject_ || !gameObject_->activeInHierarchy()) {
    Debug::LogError("Coroutine couldn't be started because the game object '" + name() +
                    "' is inactive");
    // Release handed the coroutine frame over, so a refused routine must be destroyed here.
    h.destroy();
    return {};
  }
  auto state = std::make_shared<RoutineState>();
  state->handle = h;
  state->host = this;
  // The state must be linked and listed before the first resume, because the body may finish or be
  // stopped during it.
  h.promise().top = state.get();
  routines_.push_back(state);
  state->running = true;
  h.resume();
  state->running = false;
  // A coroutine frame may not be destroyed while it runs, so a kill requested from inside the body
  // is carried out once resume has returned.
  if (state->killRequested && !state->done) state->Kill();
  return RoutineHandle(state);
}

void Component::StopCoroutine(const RoutineHandle& handle) {
  if (auto& s = handle.state(); s && s->host == this) s->Kill();
}

void Component::StopAllCoroutines() {
  if (routines_.empty()) return;
  auto routines = routines_;  // Kill edits the list
  for (auto& r : routines) r->Kill();
}

size_t Component::RunningRoutineCount() const {
  return routines_.size();
}

void Component::RoutineFinished(RoutineState* state) {
  auto it = std::find_if(routines_.begin(), routines_.end(),
                         [&](const std::shared_ptr<RoutineState>& s) { return s.get() == state; });
  if (it != routines_.end()) routines_.erase(it);
}

}  // namespace platform
