// Drives the tweens: a component on a survive-scene-load object named "TweenRunner", made by
// the first tween of an engine. Its Update advances every tween once per frame with
// Time::deltaTime() (or Time::unscaledDeltaTime() for tweens set to unscaled time), so tweens
// run in the Update pass, after the fixed steps and before routines and LateUpdate. The
// object dies with the engine, and with it every tween of that engine.
#pragma once

#include "platform/engine/Component.h"
#include "platform/tween/TweenCore.h"

namespace platform {

class TweenRunner final : public Component {
 public:
  TweenRunner() = default;
  TweenRunner(const TweenRunner&) = delete;
  detail::TweenManager& manager() { return manager_; }

 protected:
  void Update() override;

 private:
  detail::TweenManager manager_;
};

}  // namespace platform
