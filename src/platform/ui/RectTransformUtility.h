// Conversions between screen points (pixels from the lower-left corner) and UI rectangles.
// `cam` is the canvas' event camera: none for an overlay canvas, whose world units are
// screen pixels.
#pragma once

#include "platform/engine/Camera.h"
#include "platform/engine/Math.h"
#include "platform/ui/RectTransform.h"

namespace platform {

class RectTransformUtility {
 public:
  // The point in `rect`'s local space (its pivot at the origin) under a screen point; false
  // when the ray runs parallel to the rect's plane.
  static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                 const Camera* cam, Vector2& localPoint);
  static bool ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                 const Camera* cam, Vector3& worldPoint);
  static bool RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint,
                                           const Camera* cam);
  static Vector2 WorldToScreenPoint(const Camera* cam, const Vector3& worldPoint);

  // The event camera of the canvas an object belongs to (none for overlays or no canvas).
  static Camera* EventCameraOf(const GameObject* obj);
  // The screen point at the centre of a rect, as seen through its canvas (drivers, tests).
  static Vector2 ScreenCenter(const RectTransform* rect);
};

}  // namespace platform
