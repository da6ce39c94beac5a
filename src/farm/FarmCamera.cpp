/*
 * Sends the camera to a slot's head with player control off, and gives control back from the
 * follow's callback. A missing rig, head or follow returns before anything changes.
 */
#include "farm/FarmCamera.h"

#include "farm/camera/CameraFollow.h"
#include "farm/camera/CameraTouchController.h"

namespace game {

void FarmCamera::ShowLand(platform::GameObject* slot, platform::Vector3 offset) {
  CameraTouchController* rig = CameraTouchController::Inst();
  platform::GameObject* head = slot ? slot->FindChild(kHeadChild) : nullptr;
  if (!rig || !head) return;
  CameraFollow* follow = rig->cameraFollow();
  if (!follow) return;
  rig->SetCameraMoveEnable(false);
  follow->offset = offset;
  follow->moveSmoth = kMoveSmooth;
  follow->SetTarget(head->transform());
  // The callback may run after the rig is gone, so it tests a Ref.
  platform::Ref<CameraTouchController> rigRef(rig);
  follow->SetCallBack([rigRef] {
    if (!rigRef) return;
    rigRef->ChangeCameraFollowState(false);
    rigRef->SetCameraMoveEnable(true);
  });
  rig->ChangeCameraFollowState(true);
}

}  // namespace game
