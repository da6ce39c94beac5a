// Pointer and key input. The front end queues raw events; the engine applies them at the
// start of each frame, so "down this frame" and "up this frame" hold for exactly one frame.
#pragma once

#include <vector>

#include "platform/engine/Math.h"

namespace platform {

enum class KeyCode { Escape, Space, Return, Back };

class Input {
 public:
  // Queued by the front end or the driver; applied at the next frame.
  static void QueuePointerDown(Vector2 screenPos);
  static void QueuePointerMove(Vector2 screenPos);
  static void QueuePointerUp(Vector2 screenPos);
  static void QueueKeyDown(KeyCode key);
  // A turn of the mouse wheel with the pointer at `screenPos` (positive: away from the user).
  static void QueueScroll(Vector2 screenPos, float amount);

  static bool GetMouseButtonDown(int button);
  static bool GetMouseButton(int button);
  static bool GetMouseButtonUp(int button);
  static Vector2 mousePosition();
  static bool GetKeyDown(KeyCode key);
  static int touchCount();
  // The wheel's turns this frame (0 when it did not move) and where the pointer was.
  static float mouseScrollDelta();
  static Vector2 scrollPosition();

  // The engine's input phase.
  static void BeginFrame();
  static void Reset();
};

}  // namespace platform
