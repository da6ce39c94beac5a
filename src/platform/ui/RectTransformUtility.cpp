/*
 * Converts between screen points and UI rectangles by casting a ray through the screen point onto
 * the rectangle's plane. The local-point conversion builds on the world-point one, and the
 * containment test builds on the local one, so a null rect or a parallel ray makes all three
 * return false. The layout chain is brought up to date before positions are read.
 */
#include "platform/ui/RectTransformUtility.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"

namespace platform {

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform* rect,
                                                              Vector2 screenPoint,
                                                              const Camera* cam,
                                                              Vector3& worldPoint) {
  if (!rect) return false;
  RectTransform::UpdateChain(const_cast<RectTransform*>(rect));
  Ray ray;
  if (cam)
    ray = cam->ScreenPointToRay({screenPoint.x, screenPoint.y, 0});
  else
    ray = {{screenPoint.x, screenPoint.y, 0}, {0, 0, 1}};
  Vector3 normal = rect->rotation() * Vector3::forward();
  float denom = Vector3::Dot(ray.direction, normal);
  // A ray almost parallel to the plane would make the division below blow up; worldPoint is left
  // unwritten.
  if (std::fabs(denom) < 1e-6f) return false;
  float t = Vector3::Dot(rect->position() - ray.origin, normal) / denom;
  worldPoint = ray.GetPoint(t);
  return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect,
                                                              Vector2 screenPoint,
                                                              const Camera* cam,
                                                              Vector2& localPoint) {
  Vector3 world;
  if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, cam, world)) return false;
  // The call above has already updated the chain, so this uses the same fresh transform as the
  // hit.
  Vector3 local = rect->InverseTransformPoint(world);
  localPoint = {local.x, local.y};
  return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect,
                                                        Vector2 screenPoint, const Camera* cam) {
  Vector2 local;
  // The order matters: a null rect fails the first test, so rect is not dereferenced after it.
  return ScreenPointToLocalPointInRectangle(rect, screenPoint, cam, local) &&
         rect->rect().Contains(local);
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* cam, const Vector3& world) {
  if (!cam) return {world.x, world.y};
  Vector3 s = cam->WorldToScreenPoint(world);
  return {s.x, s.y};
}

Camera* RectTransformUtility::EventCameraOf(const GameObject* obj) {
  Canvas* c = Canvas::Of(obj);
  return c ? c->eventCamera() : nullptr;
}

Vector2 RectTransformUtility::ScreenCenter(const RectTransform* rect) {
  if (!rect) return {};
  // Canvases are updated first, then the chain, so that the rect and its position are both
  // current. The centre differs from the pivot: a 200 by 100 rect with pivot (0, 0) has its centre
  // at local (100, 50).
  Canvas::ForceUpdateCanvases();
  RectTransform::UpdateChain(const_cast<RectTransform*>(rect));
  Vector3 world = rect->TransformPoint({rect->rect().center().x, rect->rect().center().y, 0});
  return WorldToScreenPoint(EventCameraOf(rect->gameObject()), world);
}

}  // namespace platform
