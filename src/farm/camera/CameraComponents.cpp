/*
 * Forwards to each component's own Register, which keeps field parsing beside its type; a new
 * camera component needs a line here too.
 */
#include "farm/camera/CameraComponents.h"

#include "farm/camera/CameraFollow.h"
#include "farm/camera/CameraTouchController.h"
#include "farm/camera/LookAtCamera.h"
#include "farm/camera/SceneEffects.h"

namespace game {

void RegisterFarmCameraComponents() {
  CameraTouchController::Register();
  CameraFollow::Register();
  LookAtCamera::Register();
  AutoRotate::Register();
  Glinting::Register();
  FXAnimation::Register();
}

}  // namespace game
