// Colliders for picking: what a tap on the farm can hit. A `BoxCollider` is a box of `size`
// around `center`, both in its object's local space (so it turns and scales with the
// object). `Physics::Raycast` finds the nearest enabled collider of an active object along a
// ray; `Physics::Pick` does it for a screen point seen through a camera.
//
//   { "type": "BoxCollider", "center": [0, 2, 0], "size": [4, 4, 6] }
#pragma once

#include <vector>

#include "platform/engine/Camera.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace platform {

class Collider;

struct RaycastHit {
  Collider* collider = nullptr;
  GameObject* gameObject = nullptr;
  Vector3 point;
  float distance = 0;
};

class Collider : public Component {
 public:
  Collider() { SetReceivesFrameHooks(false); }
  Collider(const Collider&) = default;

  // The distance along the ray (direction of unit length) to where it enters this collider;
  // false when it misses.
  virtual bool Raycast(const Ray& ray, float maxDistance, float& distance) const = 0;

  static const std::vector<Collider*>& enabledColliders();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

class BoxCollider : public Collider {
 public:
  BoxCollider() = default;
  BoxCollider(const BoxCollider&) = default;

  Vector3 center{};
  Vector3 size{1, 1, 1};

  bool Raycast(const Ray& ray, float maxDistance, float& distance) const override;
  static void Register();  // "BoxCollider"
};

class Physics {
 public:
  static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = 100000);
  // The collider under a screen point (pixels from the lower-left corner).
  static bool Pick(const Camera& camera, Vector2 screenPoint, RaycastHit& hit);
};

}  // namespace platform
