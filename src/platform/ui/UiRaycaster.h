// The UI's draw order and the pointer raycast that follows it: graphics are hit topmost
// first, i.e. in reverse draw order (see Canvas.h for the order).
#pragma once

#include <vector>

#include "platform/engine/Math.h"

namespace platform {

class Canvas;
class Graphic;
class GameObject;
class Camera;

struct UiDrawItem {
  Graphic* graphic;
  Canvas* canvas;  // the canvas it is drawn with (a root, or a nested one sorting alone)
};

struct UiRaycastResult {
  GameObject* gameObject;
  Graphic* graphic;
  Canvas* canvas;
  Camera* eventCamera;
};

class UiRaycaster {
 public:
  // Every active, enabled graphic of every enabled canvas, first drawn first.
  static void DrawOrder(std::vector<UiDrawItem>& out);
  // Every raycast target under a screen point, topmost first.
  static void RaycastAll(Vector2 screenPoint, std::vector<UiRaycastResult>& out);
  // The topmost one, or false.
  static bool Raycast(Vector2 screenPoint, UiRaycastResult& hit);
};

}  // namespace platform
