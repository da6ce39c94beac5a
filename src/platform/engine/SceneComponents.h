// Registers the engine's scene components by their prefab type names: "Animator", "Camera",
// "BoxCollider", "MeshRenderer", "TouchGestures". Called once with the other registrations.
#pragma once

namespace platform {

void RegisterSceneComponents();

}  // namespace platform
