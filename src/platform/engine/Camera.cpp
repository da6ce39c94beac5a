/*
 * Converts points between world, viewport and screen pixels for the cameras that are switched on.
 * Viewport x and y run from 0 to 1 across the view, from the bottom-left corner, and the screen
 * calls scale them by the pixel size. Enabling a camera adds it to one shared list that main and
 * allCameras read. World-to-screen calls go through a Projection snapshot, while the inverse calls
 * work from the live fields.
 */
#include "platform/engine/Camera.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"

namespace platform {
namespace {
std::vector<Camera*>& Enabled() {
  static std::vector<Camera*> cams;
  return cams;
}
}  // namespace

void Camera::Register() {
  ComponentRegistry::Register<Camera>("Camera", [](Camera& c, FieldReader& r) {
    r.Read("fieldOfView", c.fieldOfView);
    r.Read("nearClipPlane", c.nearClipPlane);
    r.Read("farClipPlane", c.farClipPlane);
    r.Read("orthographic", c.orthographic);
    r.Read("orthographicSize", c.orthographicSize);
    r.Read("depth", c.depth);
    r.Read("backgroundColor", c.backgroundColor);
  });
}

void Camera::OnEnable() {
  Enabled().push_back(this);
}
void Camera::OnDisable() {
  std::erase(Enabled(), this);
}

// When several enabled cameras carry the tag, the one enabled earliest wins.
Camera* Camera::main() {
  for (Camera* c : Enabled())
    if (c->gameObject()->CompareTag("MainCamera")) return c;
  return nullptr;
}

// Sorts a copy, so the shared list keeps its enabling order; the stable sort leaves cameras of
// equal depth in that order too.
std::vector<Camera*> Camera::allCameras() {
  auto cams = Enabled();
  std::stable_sort(cams.begin(), cams.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  return cams;
}

Camera::Projection Camera::projection() const {
  Transform* t = transform();
  Projection p;
  p.position = t->position();
  p.inverseRotation = t->rotation().Inverse();
  p.orthographic = orthographic;
  p.orthographicSize = orthographicSize;
  // Half the view's height at distance 1: a 90 degree lens gives tan 45 = 1, so at distance 10 the
  // view reaches 10 units up and down.
  p.tanHalf = std::tan(fieldOfView * 0.5f * math::kDeg2Rad);
  p.aspect = aspect();
  p.pixelWidth = pixelWidth();
  p.pixelHeight = pixelHeight();
  return p;
}

Vector3 Camera::Projection::WorldToViewportPoint(const Vector3& world) const {
  Vector3 v = inverseRotation * (world - position);
  float nx, ny;
  if (orthographic) {
    nx = v.x / (orthographicSize * aspect);
    ny = v.y / orthographicSize;
  } else {
    // Keeps a point level with the camera from dividing by zero.
    float z = std::fabs(v.z) < 1e-6f ? 1e-6f : v.z;
    nx = v.x / (z * tanHalf * aspect);
    ny = v.y / (z * tanHalf);
  }
  // Maps -1..1 to 0..1. With tanHalf 1 and aspect 0.5, a camera-space point (1, 2, 4) has nx = ny
  // = 0.5 and gives (0.75, 0.75, 4). The z stays signed, so a point behind the camera has a
  // negative one.
  return {(nx + 1) * 0.5f, (ny + 1) * 0.5f, v.z};
}

Vector3 Camera::Projection::WorldToScreenPoint(const Vector3& world) const {
  Vector3 vp = WorldToViewportPoint(world);
  return {vp.x * pixelWidth, vp.y * pixelHeight, vp.z};
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
  return projection().WorldToViewportPoint(world);
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& vp) const {
  Transform* t = transform();
  float nx = vp.x * 2 - 1, ny = vp.y * 2 - 1;
  Vector3 v;
  if (orthographic) {
    v = {nx * orthographicSize * aspect(), ny * orthographicSize, vp.z};
  } else {
    float tanHalf = std::tan(fieldOfView * 0.5f * math::kDeg2Rad);
    // The z is a depth along the camera's axis, not a length along the ray; at depth 0 each
    // viewport point lands on the camera itself.
    v = {nx * vp.z * tanHalf * aspect(), ny * vp.z * tanHalf, vp.z};
  }
  return t->position() + t->rotation() * v;
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
  return projection().WorldToScreenPoint(world);
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& s) const {
  return {s.x / pixelWidth(), s.y / pixelHeight(), s.z};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& s) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(s));
}

Ray Camera::ScreenPointToRay(const Vector3& s) const {
  Transform* t = transform();
  Vector3 vp = ScreenToViewportPoint(s);
  float nx = vp.x * 2 - 1, ny = vp.y * 2 - 1;
  // Orthographic rays run parallel and differ in origin; perspective rays share the camera's
  // position and differ in direction.
  if (orthographic) {
    Vector3 local{nx * orthographicSize * aspect(), ny * orthographicSize, 0};
    return {t->position() + t->rotation() * local, t->forward()};
  }
  float tanHalf = std::tan(fieldOfView * 0.5f * math::kDeg2Rad);
  Vector3 dir = t->rotation() * Vector3{nx * tanHalf * aspect(), ny * tanHalf, 1};
  // Unit length makes a distance along the ray a world distance, as Collider::Raycast requires.
  return {t->position(), dir.normalized()};
}

}  // namespace platform
