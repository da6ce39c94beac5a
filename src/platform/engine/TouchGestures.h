// The touch-gesture layer of the scene: from the engine's pointer input it recognises
// one-finger drags (reported every frame the finger moves, with the pixel delta since the
// last report) and simple taps (a press and release that moved less than `tapMaxMovement`
// pixels), each tap with the scene object picked under it through the camera's colliders.
// Taps are reported whether or not something was picked; listeners decide. It runs in the
// engine's input stage, before any Update.
//
//   TouchGestures::Ensure()->onSimpleTap += Delegate<void(const
//   TapGesture&)>::Bind<&Rig::OnTap>(this);
#pragma once

#include "platform/engine/Camera.h"
#include "platform/engine/Collider.h"
#include "platform/engine/Component.h"
#include "platform/engine/Delegate.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace platform {

struct DragGesture {
  Vector2 position;  // screen pixels from the lower-left corner
  Vector2 delta;     // pixels moved since the last report
  int touchCount = 1;
};

struct TapGesture {
  Vector2 position;
  GameObject* pickedObject = nullptr;  // the object whose collider is under the tap, or none
  RaycastHit hit;
};

class TouchGestures : public Component {
 public:
  TouchGestures() = default;
  // A copy takes the settings, not the listeners.
  TouchGestures(const TouchGestures& o)
      : Component(o), tapMaxMovement(o.tapMaxMovement), pickCamera(o.pickCamera) {}

  float tapMaxMovement = 10;  // pixels; the UI's drag threshold
  // The camera taps pick through; the main camera when none is set.
  Ref<Camera> pickCamera;

  MulticastDelegate<void(const DragGesture&)> onDrag;
  MulticastDelegate<void(const TapGesture&)> onSimpleTap;

  static TouchGestures* current();
  // The current gesture layer, or a new one on a survive-scene-load object "TouchGestures".
  static TouchGestures* Ensure();

  // One frame of pointer input; the engine's input stage calls it.
  void Process();
  bool isDragging() const { return dragging_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Tap(Vector2 at);

  bool pressed_ = false;
  bool dragging_ = false;
  Vector2 pressPos_, lastPos_;
};

}  // namespace platform
