/*
 * Runs the effect's clock: Play restarts it, Update advances it by the frame's game time, and at
 * the duration it either wraps or stops. Update does nothing until Play has run, from Awake or a
 * caller.
 */
#include "platform/engine/ParticleEffect.h"

#include "platform/engine/Prefab.h"
#include "platform/engine/Time.h"

namespace platform {

void ParticleEffect::Play() {
  playing_ = true;
  time_ = 0;
  ++playCount_;
}

void ParticleEffect::Stop() {
  playing_ = false;
  time_ = 0;
}

void ParticleEffect::Awake() {
  if (playOnAwake) Play();
}

void ParticleEffect::Update() {
  if (!playing_) return;
  time_ += Time::deltaTime();
  if (time_ < duration) return;
  // A 0.5 s loop that reaches 1.2 s wraps to 0.2 s. A duration of 0 would subtract forever, so it
  // stops instead.
  if (loop && duration > 0)
    while (time_ >= duration) time_ -= duration;
  else
    Stop();
}

void ParticleEffect::Register() {
  ComponentRegistry::Register<ParticleEffect>("ParticleEffect",
                                              [](ParticleEffect& p, FieldReader& r) {
                                                r.Read("duration", p.duration);
                                                r.Read("loop", p.loop);
                                                r.Read("playOnAwake", p.playOnAwake);
                                              });
}

}  // namespace platform
