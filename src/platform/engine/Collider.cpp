/*
 * Finds what a ray hits among the enabled colliders, which enter a shared list in OnEnable and
 * leave it in OnDisable. Pick turns a screen point into a ray, Physics::Raycast keeps the nearest
 * hit, and BoxCollider tests the ray against its own box.
 */
#include "platform/engine/Collider.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"

namespace platform {
namespace {
std::vector<Collider*>& Enabled() {
  static std::vector<Collider*> list;
  return list;
}
}  // namespace

const std::vector<Collider*>& Collider::enabledColliders() {
  return Enabled();
}
void Collider::OnEnable() {
  Enabled().push_back(this);
}
void Collider::OnDisable() {
  std::erase(Enabled(), this);
}

bool BoxCollider::Raycast(const Ray& ray, float maxDistance, float& distance) const {
  // Into the box's own frame: undo the object's position, rotation and scale. Distances
  // along the local ray equal world distances because the local direction keeps its
  // world-unit parameter (it is not renormalised).
  Transform* t = transform();
  const Quaternion inv = t->rotation().Inverse();
  const Vector3 s = t->lossyScale();
  // An axis with zero scale maps to 0 instead of dividing by it, so the direction is 0 there and
  // the loop treats it as parallel.
  auto toLocal = [&](const Vector3& v) {
    Vector3 r = inv * v;
    return Vector3{s.x != 0 ? r.x / s.x : 0, s.y != 0 ? r.y / s.y : 0, s.z != 0 ? r.z / s.z : 0};
  };
  const Vector3 o = toLocal(ray.origin - t->position()) - center;
  const Vector3 d = toLocal(ray.direction);
  const Vector3 half = size * 0.5f;
  // Starting at 0 ignores faces behind the origin; a ray that starts inside the box reports
  // distance 0.
  float tMin = 0, tMax = maxDistance;
  const float os[3] = {o.x, o.y, o.z}, ds[3] = {d.x, d.y, d.z}, hs[3] = {half.x, half.y, half.z};
  for (int i = 0; i < 3; ++i) {
    // A ray parallel to this pair of faces never crosses them: it misses if it starts outside
    // them, otherwise this axis sets no limit.
    if (std::fabs(ds[i]) < 1e-9f) {
      if (os[i] < -hs[i] || os[i] > hs[i]) return false;
      continue;
    }
    // Entry and exit for one pair of faces: from -10 towards +1 with half size 2 they are 8 and
    // 12. The box is hit only if the latest entry comes no later than the earliest exit.
    float t1 = (-hs[i] - os[i]) / ds[i], t2 = (hs[i] - os[i]) / ds[i];
    if (t1 > t2) std::swap(t1, t2);
    tMin = std::max(tMin, t1);
    tMax = std::min(tMax, t2);
    if (tMin > tMax) return false;
  }
  distance = tMin;
  return true;
}

void BoxCollider::Register() {
  ComponentRegistry::Register<BoxCollider>("BoxCollider", [](BoxCollider& b, FieldReader& r) {
    r.Read("center", b.center);
    r.Read("size", b.size);
  });
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) {
  bool any = false;
  for (Collider* c : Enabled()) {
    if (!c->isActiveAndEnabled()) continue;
    float d;
    // The nearest hit so far becomes the limit, so farther boxes drop out early; on a tie the
    // collider enabled first stays.
    if (!c->Raycast(ray, any ? hit.distance : maxDistance, d)) continue;
    if (any && d >= hit.distance) continue;
    any = true;
    hit.collider = c;
    hit.gameObject = c->gameObject();
    hit.distance = d;
    hit.point = ray.GetPoint(d);
  }
  return any;
}

bool Physics::Pick(const Camera& camera, Vector2 screenPoint, RaycastHit& hit) {
  return Raycast(camera.ScreenPointToRay({screenPoint.x, screenPoint.y, 0}), hit,
                 camera.farClipPlane);
}

}  // namespace platform
