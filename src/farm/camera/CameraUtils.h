// Projections between the farm camera, the screen and the UI, so growth bars, panels, hints
// and guide buttons can follow farm objects. The farm camera is the scene's main camera and
// the UI camera the canvas's camera (Global); with no UI camera the canvas is an overlay,
// whose world units are screen pixels.
#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Transform.h"

namespace platform {
class Canvas;
}  // namespace platform

namespace game {

class CameraUtils {
 public:
  // A farm point seen on screen, as a point of the UI camera's world.
  static platform::Vector3 CameraObjW2U(const platform::Vector3& world);
  static platform::Vector3 CameraObjW2U(const platform::Transform* t);
  static platform::Vector3 CameraObjW2U(const platform::GameObject* obj);
  // An object's viewport point in the farm camera (x, y in 0..1 when on screen; z its depth).
  static platform::Vector3 CameraUIW2U(const platform::GameObject* obj);
  // A screen point as a point of the UI camera's world.
  static platform::Vector3 CameraU2W(float x, float y);
  // A screen point (the point's x and y) in the local space of the canvas's rectangle.
  static platform::Vector2 WorldToCanvasPos(const platform::Canvas* canvas,
                                            const platform::Vector3& point);
  // In front of the farm camera and inside its viewport.
  static bool IsInView(const platform::Vector3& world);
};

}  // namespace game
