/*
 * Turns mouse button 0 and the pointer position into UI events. While enabled, the system is
 * hooked into the engine's input stage, where Process updates the canvases, raycasts once and
 * passes the hit on to Press, Move and Release. These share one event record and a pressed flag,
 * so a gesture runs from Press through any moves to Release, which clears it. Enter and exit
 * events are sent only as part of a gesture: with no button activity there is no raycast, and a
 * release exits everything.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Time.h"
#include "platform/ui/Canvas.h"

namespace platform {
namespace {
Ref<EventSystem>& Current() {
  static Ref<EventSystem> current;
  return current;
}
}  // namespace

EventSystem* EventSystem::current() {
  return Current().get();
}

EventSystem* EventSystem::Ensure() {
  // Returns the existing system if there is one, so each canvas can call this when it starts.
  if (EventSystem* es = current()) return es;
  GameObject* host = GameObject::Create("EventSystem");
  // The host outlives scene loads, so canvases of later scenes find the same system.
  DontDestroyOnLoad(host);
  return host->AddComponent<EventSystem>();
}

void EventSystem::OnEnable() {
  // The system enabled last becomes the current one; Process returns at once in the others.
  Current() = this;
  if (auto* e = Engine::Current())
    e->inputStage() += Delegate<void()>::Bind<&EventSystem::Process>(this);
}

void EventSystem::OnDisable() {
  // Must name the same method and object as in OnEnable for the hook to be found and removed.
  if (auto* e = Engine::Current())
    e->inputStage() -= Delegate<void()>::Bind<&EventSystem::Process>(this);
  // The gesture simply ends here: entered objects get their exit, but no up, click or end of drag
  // is sent.
  ExitAll();
  pressed_ = false;
  // Another system may have taken over since, and it must stay current.
  if (Current().get() == this) Current() = nullptr;
}

bool EventSystem::IsPointerOverUI() {
  EventSystem* es = current();
  // Process has already answered for this frame, so its result is reused. Before it has run, the
  // code below makes its own raycast on updated canvases.
  if (es && es->processedFrame_ == Time::frameCount()) return es->overUI_;
  UiRaycastResult hit;
  Canvas::ForceUpdateCanvases();
  return UiRaycaster::Raycast(Input::mousePosition(), hit);
}

void EventSystem::SetSelectedGameObject(GameObject* obj) {
  if (selected_.get() == obj) return;
  if (GameObject* old = selected_.get())
    SendToObject<IDeselectHandler>(old, [&](IDeselectHandler& h) { h.OnDeselect(data_); });
  // Changed between the two events: during OnDeselect the old object is still the selected one,
  // during OnSelect the new one is. A null object only clears the selection.
  selected_ = obj;
  if (obj) SendToObject<ISelectHandler>(obj, [&](ISelectHandler& h) { h.OnSelect(data_); });
}

void EventSystem::Process() {
  if (current() != this || !isActiveAndEnabled()) return;
  const bool down = Input::GetMouseButtonDown(0);
  const bool up = Input::GetMouseButtonUp(0);
  const bool held = Input::GetMouseButton(0);
  // Set before the early return, so an idle frame also counts as processed.
  processedFrame_ = Time::frameCount();
  // The pressed flag is part of the test so that a gesture whose release was missed still gets
  // through to be closed below.
  if (!down && !up && !held && !pressed_) {
    overUI_ = false;
    return;
  }
  const Vector2 pos = Input::mousePosition();
  // Layout has to be current before the raycast, or the pointer would be tested against old
  // positions.
  Canvas::ForceUpdateCanvases();
  UiRaycastResult result{};
  const bool any = UiRaycaster::Raycast(pos, result);
  overUI_ = any;
  GameObject* hit = any ? result.gameObject : nullptr;
  Camera* cam = any ? result.eventCamera : nullptr;
  // The old gesture must end before the new one starts, because Press overwrites the record that
  // Release reads.
  if (down && up && held) {  // released, then pressed again, within the frame
    if (pressed_) Release(pos, hit, cam);
    Press(pos, hit, cam);
    return;
  }
  if (down && !pressed_) Press(pos, hit, cam);
  if (pressed_ && held && !down) Move(pos, hit, cam);
  // A press and release within one frame, with the button no longer held, runs Press above and
  // then this, so a quick click is not lost.
  if (up && pressed_) Release(pos, hit, cam);
  if (!held && !up && pressed_) Release(pos, hit, cam);  // a release we did not see
}

void EventSystem::Press(Vector2 pos, GameObject* hit, Camera* cam) {
  pressed_ = true;
  data_.position = pos;
  data_.pressPosition = pos;
  data_.delta = {};
  data_.pointerCurrentRaycast = hit;
  data_.pressEventCamera = cam;
  data_.enterEventCamera = cam;
  data_.dragging = false;
  data_.eligibleForClick = true;
  data_.rawPointerPress = hit;
  // Enter events go out before the down event, so a handler is entered before it is pressed.
  UpdateEnter(hit);

  GameObject* press = FindHandlerUp<IPointerDownHandler>(hit);
  if (press) {
    SendToObject<IPointerDownHandler>(press,
                                      [&](IPointerDownHandler& h) { h.OnPointerDown(data_); });
  } else {
    // Without a down handler, the nearest click handler is remembered instead. It gets no down
    // event, but Release can still click it.
    press = FindHandlerUp<IPointerClickHandler>(hit);
  }
  data_.pointerPress = press;
  lastPressed_ = press;

  // Looked up apart from the pressed object, so a button inside a draggable parent can be pressed
  // while the parent waits for a drag.
  GameObject* drag = FindHandlerUp<IDragHandler>(hit);
  data_.pointerDrag = drag;
  if (drag)
    SendToObject<IInitializePotentialDragHandler>(
        drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data_); });

  // Pressing where nothing on or above the hit can be selected passes null and clears the
  // selection.
  SetSelectedGameObject(FindHandlerUp<ISelectHandler>(hit));
}

void EventSystem::Move(Vector2 pos, GameObject* hit, Camera* cam) {
  // Must be taken before the position is overwritten on the next line.
  data_.delta = pos - data_.position;
  data_.position = pos;
  data_.pointerCurrentRaycast = hit;
  data_.enterEventCamera = cam;
  UpdateEnter(hit);
  GameObject* drag = data_.pointerDrag.get();
  // Measured from the press point, not from the last frame, so slow movement adds up: with a
  // threshold of 10, steps of 4 start the drag on the third.
  if (drag && !data_.dragging && (pos - data_.pressPosition).magnitude() >= dragThreshold) {
    data_.dragging = true;
    SendToObject<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data_); });
    GameObject* press = data_.pointerPress.get();
    // An object that handles both press and drag keeps its press, so it can still be clicked after
    // being dragged.
    if (press && press != drag) {
      // The drag takes the gesture: the pressed object is let go without a click.
      SendToObject<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data_); });
      data_.eligibleForClick = false;
      data_.pointerPress = nullptr;
    }
  }
  // The frame that starts a drag also sends its first OnDrag, with that frame's delta only. The
  // target is read again because the handlers above may have changed it.
  if (data_.dragging && (data_.delta.x != 0 || data_.delta.y != 0))
    if (GameObject* d = data_.pointerDrag.get())
      SendToObject<IDragHandler>(d, [&](IDragHandler& h) { h.OnDrag(data_); });
}

void EventSystem::Release(Vector2 pos, GameObject* hit, Camera* cam) {
  // Process skips Move once the button is up, so the last stretch is handled here; it can still
  // start a drag and take the click away.
  if (pos.x != data_.position.x || pos.y != data_.position.y) Move(pos, hit, cam);
  data_.position = pos;
  data_.pointerCurrentRaycast = hit;
  GameObject* press = data_.pointerPress.get();
  if (press)
    SendToObject<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data_); });
  GameObject* clickTarget = FindHandlerUp<IPointerClickHandler>(hit);
  // A click needs the release to land on the object that was pressed, or on a child that leads up
  // to it. The stored press is tested again since the up handler just ran.
  if (press && data_.eligibleForClick && clickTarget == press && data_.pointerPress) {
    lastClicked_ = press;
    SendToObject<IPointerClickHandler>(press,
                                       [&](IPointerClickHandler& h) { h.OnPointerClick(data_); });
  }
  if (data_.dragging)
    if (GameObject* d = data_.pointerDrag.get())
      SendToObject<IEndDragHandler>(d, [&](IEndDragHandler& h) { h.OnEndDrag(data_); });
  // Cleared after the events, so up and click handlers can still see that a drag was going on.
  data_.dragging = false;
  data_.eligibleForClick = false;
  data_.pointerPress = nullptr;
  data_.pointerDrag = nullptr;
  pressed_ = false;
  ExitAll();
}

void EventSystem::UpdateEnter(GameObject* hit) {
  GameObject* old = entered_.empty() ? nullptr : entered_.front().get();
  // A null front can mean that nothing was entered or that the entered object is gone. In the
  // second case the work goes on, so its surviving ancestors still get their exits.
  if (old == hit && (!entered_.empty() || !hit)) return;
  chain_.clear();
  // The hit and all its ancestors, deepest first. Moving from button A to button B in the same
  // panel exits A and enters B, while the panel hears nothing.
  for (GameObject* g = hit; g; g = g->parent()) chain_.push_back(g);
  // Leave what is not in the new chain (deepest first), then enter what is new.
  for (auto& ref : entered_) {
    GameObject* g = ref.get();
    if (g && std::find(chain_.begin(), chain_.end(), g) == chain_.end())
      SendToObject<IPointerExitHandler>(g, [&](IPointerExitHandler& h) { h.OnPointerExit(data_); });
  }
  data_.pointerEnter = hit;
  for (size_t i = 0; i < chain_.size(); ++i) {
    GameObject* g = chain_[i];
    bool was = std::any_of(entered_.begin(), entered_.end(),
                           [&](const Ref<GameObject>& r) { return r.get() == g; });
    if (!was)
      SendToObject<IPointerEnterHandler>(g,
                                         [&](IPointerEnterHandler& h) { h.OnPointerEnter(data_); });
  }
  // Replaced only after both loops, which compare against the old chain.
  entered_.clear();
  for (GameObject* g : chain_) entered_.emplace_back(g);
}

void EventSystem::ExitAll() {
  for (auto& ref : entered_)
    if (GameObject* g = ref.get())
      SendToObject<IPointerExitHandler>(g, [&](IPointerExitHandler& h) { h.OnPointerExit(data_); });
  entered_.clear();
  // Cleared after the exits, so their handlers still see which object the pointer was on.
  data_.pointerEnter = nullptr;
}

}  // namespace platform
