/*
 * Ties graphics and masks to a rect: Awake makes sure their object has a RectTransform, which
 * rectTransform() then finds by cast and HitTest checks the point against.
 */
#include "platform/ui/Graphic.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransformUtility.h"

namespace platform {

void Graphic::Awake() {
  EnsureRectTransform(*gameObject());
}

void RectMask2D::Awake() {
  EnsureRectTransform(*gameObject());
}

RectTransform* Graphic::rectTransform() const {
  return gameObject() ? dynamic_cast<RectTransform*>(gameObject()->transform()) : nullptr;
}

Canvas* Graphic::canvas() const {
  return Canvas::Of(gameObject());
}

float Graphic::EffectiveAlpha() const {
  return color_.a * tint_.a * CanvasGroup::EffectiveAlpha(gameObject());
}

// Tests the rect alone and is false without one; activity, raycastTarget and masks are left to the
// caller.
bool Graphic::HitTest(Vector2 screenPoint, const Camera* eventCamera) const {
  RectTransform* rt = rectTransform();
  return rt && RectTransformUtility::RectangleContainsScreenPoint(rt, screenPoint, eventCamera);
}

}  // namespace platform
