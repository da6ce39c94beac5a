// Registers the camera rig and scene effect components by their prefab type names:
// "CameraTouchController", "CameraFollow", "LookAtCamera", "AutoRotate", "Glinting",
// "FXAnimation". Called once with the other registrations.
#pragma once

namespace game {

void RegisterFarmCameraComponents();

}  // namespace game
