// Pointer events of the UI. A component receives an event by implementing its interface; the
// event system sends each one to the first object, walking up from the object hit, that has
// an enabled component implementing it, and there to every such component.
#pragma once

#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace platform {

struct PointerEventData {
  Vector2 position;                       // screen pixels from the lower-left corner
  Vector2 pressPosition;                  // where the current press began
  Vector2 delta;                          // movement since the last event
  Ref<GameObject> pointerCurrentRaycast;  // the topmost raycast target under the pointer
  Ref<GameObject> pointerEnter;           // the object the pointer is over (entered)
  Ref<GameObject> pointerPress;           // the object that took the press
  Ref<GameObject> rawPointerPress;        // the object hit when the press began
  Ref<GameObject> pointerDrag;            // the object that receives drags
  bool dragging = false;
  bool eligibleForClick = false;
  // The camera of the canvas hit at the press / now (none for overlays), for conversions
  // with RectTransformUtility.
  Camera* pressEventCamera = nullptr;
  Camera* enterEventCamera = nullptr;
};

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& e) = 0;
};
// Down and up on the same object.
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& e) = 0;
};
// The pointer is a finger: it enters objects when it goes down on them or slides onto them
// while down, and leaves them when it slides off or lifts.
class IPointerEnterHandler {
 public:
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(PointerEventData& e) = 0;
};
class IPointerExitHandler {
 public:
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(PointerEventData& e) = 0;
};
// Sent to the drag receiver when a press begins (a scroll area stops coasting).
class IInitializePotentialDragHandler {
 public:
  virtual ~IInitializePotentialDragHandler() = default;
  virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& e) = 0;
};
// Selection follows presses: the selectable pressed is selected, a press elsewhere
// deselects it (input fields take and lose the keyboard this way).
class ISelectHandler {
 public:
  virtual ~ISelectHandler() = default;
  virtual void OnSelect(PointerEventData& e) = 0;
};
class IDeselectHandler {
 public:
  virtual ~IDeselectHandler() = default;
  virtual void OnDeselect(PointerEventData& e) = 0;
};

// Sends to every enabled component of `obj` implementing `Handler`; false when there was none.
template <class Handler, class Fn>
bool SendToObject(GameObject* obj, Fn&& fn) {
  if (!obj) return false;
  bool any = false;
  auto& comps = obj->components();
  for (size_t i = 0; i < comps.size(); ++i) {
    Component* c = comps[i].get();
    if (!c->isActiveAndEnabled()) continue;
    if (auto* h = dynamic_cast<Handler*>(c)) {
      any = true;
      Ref<GameObject> alive(obj);
      fn(*h);
      if (!alive) break;
    }
  }
  return any;
}

// The object on or above `obj` that has an enabled `Handler`, or none.
template <class Handler>
GameObject* FindHandlerUp(GameObject* obj) {
  for (GameObject* g = obj; g; g = g->parent()) {
    for (auto& c : g->components())
      if (c->isActiveAndEnabled() && dynamic_cast<Handler*>(c.get())) return g;
  }
  return nullptr;
}

}  // namespace platform
