// Billboard: turns its object every frame to face the way its camera looks (or the opposite
// way with `reverFace`), with the camera's up as up. Enabling picks the scene camera unless
// one is set; disabling forgets it.
#pragma once

#include "platform/engine/Camera.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace game {

class LookAtCamera : public platform::Component {
 public:
  LookAtCamera() = default;
  LookAtCamera(const LookAtCamera& o)
      : platform::Component(o), reverFace(o.reverFace), fixedCamera_(o.fixedCamera_) {}

  // A camera to face instead of the scene camera.
  void SetCamera(platform::Camera* cam) {
    fixedCamera_ = cam;
    Camera = cam;
  }

  platform::Ref<platform::Camera> Camera;  // the camera faced now
  bool reverFace = false;

  static void Register();  // "LookAtCamera"

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  platform::Ref<platform::Camera> fixedCamera_;
};

}  // namespace game
