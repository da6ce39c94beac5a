/*
 * Keeps a shared list of the enabled obstacles and works out the ground rectangle each one covers.
 * OnEnable and OnDisable add and remove the component's own pointer, which the list does not own.
 * Both, like Refresh, then mark the surfaces dirty.
 */
#include "platform/nav/NavObstacle.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/nav/NavSurface.h"

namespace platform {
namespace {
std::vector<NavObstacle*>& Enabled() {
  static std::vector<NavObstacle*> list;
  return list;
}
}  // namespace

const std::vector<NavObstacle*>& NavObstacle::enabledObstacles() {
  return Enabled();
}

void NavObstacle::Bounds(float& minX, float& minZ, float& maxX, float& maxZ) const {
  Transform* t = transform();
  const Vector3 s = t->lossyScale();
  // size.y is the depth along the object's local z axis, so it takes the z scale.
  const float hx = std::fabs(size.x * s.x) * 0.5f, hz = std::fabs(size.y * s.z) * 0.5f;
  const Vector3 right = t->right(), fwd = t->forward();
  // Half extents of the turned rectangle's bounding box.
  const float ex = std::fabs(right.x) * hx + std::fabs(fwd.x) * hz;
  // A 4 × 2 rectangle turned by 45° has hx = 2 and hz = 1, so both extents are 0.707 × 2 + 0.707 ×
  // 1, about 2.12.
  const float ez = std::fabs(right.z) * hx + std::fabs(fwd.z) * hz;
  const Vector3 c = t->position();
  minX = c.x - ex;
  maxX = c.x + ex;
  minZ = c.z - ez;
  maxZ = c.z + ez;
}

void NavObstacle::Refresh() {
  NavSurface::MarkAllDirty();
}

void NavObstacle::OnEnable() {
  Enabled().push_back(this);
  NavSurface::MarkAllDirty();
}

void NavObstacle::OnDisable() {
  std::erase(Enabled(), this);
  NavSurface::MarkAllDirty();
}

void NavObstacle::Register() {
  ComponentRegistry::Register<NavObstacle>(
      "NavObstacle", [](NavObstacle& o, FieldReader& r) { r.Read("size", o.size); });
}

}  // namespace platform
