/*
 * Makes the scene components known by name: four types register themselves, while TouchGestures is
 * registered here with its field reader.
 */
#include "platform/engine/SceneComponents.h"

#include "platform/engine/Animator.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Collider.h"
#include "platform/engine/Material.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/TouchGestures.h"

namespace platform {

void RegisterSceneComponents() {
  Animator::Register();
  Camera::Register();
  BoxCollider::Register();
  MeshRenderer::Register();
  // Only tapMaxMovement comes from the data; pickCamera and the listeners are left to code.
  ComponentRegistry::Register<TouchGestures>("TouchGestures", [](TouchGestures& g, FieldReader& r) {
    r.Read("tapMaxMovement", g.tapMaxMovement);
  });
}

}  // namespace platform
