/*
 * Copies the camera's rotation rather than aiming at its position, so the object stays parallel to
 * the screen wherever it stands in view.
 */
#include "farm/camera/LookAtCamera.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "state/Global.h"

namespace game {

using platform::Vector3;

void LookAtCamera::OnEnable() {
  Camera = fixedCamera_ ? fixedCamera_.get() : Global::Inst()->Camera();
}

void LookAtCamera::OnDisable() {
  Camera = nullptr;
}

void LookAtCamera::Update() {
  // The scene camera may not exist yet when the object is enabled, so the lookup repeats each
  // frame until it finds one.
  if (!Camera) Camera = fixedCamera_ ? fixedCamera_.get() : Global::Inst()->Camera();
  if (!Camera) return;
  platform::Transform* cam = Camera->transform();
  const Vector3 facing = cam->rotation() * (reverFace ? -Vector3::forward() : Vector3::forward());
  transform()->SetRotation(platform::Quaternion::LookRotation(facing, cam->up()));
}

void LookAtCamera::Register() {
  platform::ComponentRegistry::Register<LookAtCamera>(
      "LookAtCamera",
      [](LookAtCamera& l, platform::FieldReader& r) { r.Read("reverFace", l.reverFace); });
}

}  // namespace game
