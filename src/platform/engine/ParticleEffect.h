// A short visual effect (a tap's ripple, a collection sparkle): it plays for its duration and
// the renderer draws it while it plays. Headless runs keep its timing.
#pragma once

#include "platform/engine/Component.h"

namespace platform {

class ParticleEffect : public Component {
 public:
  float duration = 0.5f;  // seconds of game time
  bool loop = false;
  bool playOnAwake = false;

  void Play();
  void Stop();
  bool isPlaying() const { return playing_; }
  float time() const { return time_; }
  int playCount() const { return playCount_; }
  static void Register();  // as "ParticleEffect" in the prefab registry

 protected:
  void Awake() override;
  void Update() override;

 private:
  bool playing_ = false;
  float time_ = 0;
  int playCount_ = 0;
};

}  // namespace platform
