/*
 * Turns the pointer state into drag and tap events. Enabled layers form a stack whose newest entry
 * is the current one, and each layer has its own Process bound to the input stage while it is
 * enabled.
 */
#include "platform/engine/TouchGestures.h"

#include <algorithm>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"

namespace platform {
namespace {
std::vector<TouchGestures*>& Enabled() {
  static std::vector<TouchGestures*> list;
  return list;
}
}  // namespace

TouchGestures* TouchGestures::current() {
  return Enabled().empty() ? nullptr : Enabled().back();
}

TouchGestures* TouchGestures::Ensure() {
  if (TouchGestures* g = current()) return g;
  GameObject* host = GameObject::Create("TouchGestures");
  DontDestroyOnLoad(host);
  return host->AddComponent<TouchGestures>();
}

void TouchGestures::OnEnable() {
  Enabled().push_back(this);
  if (Engine* e = Engine::Current())
    e->inputStage() += Delegate<void()>::Bind<&TouchGestures::Process>(this);
}

void TouchGestures::OnDisable() {
  std::erase(Enabled(), this);
  if (Engine* e = Engine::Current())
    e->inputStage() -= Delegate<void()>::Bind<&TouchGestures::Process>(this);
  // Drops a press under way, so enabling the layer again does not resume it.
  pressed_ = dragging_ = false;
}

void TouchGestures::Process() {
  const Vector2 pos = Input::mousePosition();
  if (Input::GetMouseButtonDown(0)) {
    pressed_ = true;
    dragging_ = false;
    pressPos_ = lastPos_ = pos;
  }
  if (!pressed_) return;
  // Measured from the press point and kept until release: with a limit of 10, moving 12 pixels out
  // and back is no tap.
  if (!dragging_ && (pos - pressPos_).magnitude() > tapMaxMovement) dragging_ = true;
  // lastPos_ moves only with a report, so the first delta covers the whole way from the press: x
  // at 100, 106, then 112 reports 12, not 6.
  if (dragging_ && !(pos == lastPos_)) {
    onDrag.Invoke(DragGesture{pos, pos - lastPos_, std::max(1, Input::touchCount())});
    lastPos_ = pos;
  }
  // The second test ends a press whose release was never seen as an event.
  if (Input::GetMouseButtonUp(0) || !Input::GetMouseButton(0)) {
    const bool wasTap = !dragging_;
    pressed_ = dragging_ = false;
    if (wasTap) Tap(pos);
  }
}

void TouchGestures::Tap(Vector2 at) {
  TapGesture tap;
  tap.position = at;
  Camera* cam = pickCamera ? pickCamera.get() : Camera::main();
  if (cam && Physics::Pick(*cam, at, tap.hit)) tap.pickedObject = tap.hit.gameObject;
  onSimpleTap.Invoke(tap);
}

}  // namespace platform
