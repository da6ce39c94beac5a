// Delivers pointer input to the UI. Once per frame, in the engine's input stage, it reads the
// pointer state of `platform::Input`, raycasts the UI (UiRaycaster.h) and sends the pointer
// events (PointerEvents.h):
//   press    enter on the hit chain, potential-drag and down to their receivers, select;
//   move     (while pressed) enter / exit, begin-drag once the pointer has moved
//            `dragThreshold` pixels (which cancels the press and its click when another
//            object drags), then drag;
//   release  up to the pressed object, click when the release hits the same click receiver
//            that was pressed, end-drag, exit.
// A press and a release within one frame make a click too. There is one current event
// system (the last enabled); a canvas makes one when none exists.
#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/UiRaycaster.h"

namespace platform {

class EventSystem : public Component {
 public:
  float dragThreshold = 10;  // pixels

  static EventSystem* current();
  // The current event system, or a new one on a survive-scene-load object "EventSystem".
  static EventSystem* Ensure();

  // Whether the pointer is over a UI raycast target, as this frame's input pass found it
  // (false while the pointer is up); before any pass has run this frame, by a raycast now.
  // The farm camera uses it to leave taps on the UI alone.
  static bool IsPointerOverUI();

  GameObject* currentSelectedGameObject() const { return selected_.get(); }
  void SetSelectedGameObject(GameObject* obj);
  const PointerEventData& pointer() const { return data_; }

  // One frame of pointer input; the engine's input stage calls it.
  void Process();

  // Who received the last press (a down or click receiver) and the last click, until
  // `ForgetTaps`: tools that tap check that the tap reached what they aimed at.
  GameObject* lastPressed() const { return lastPressed_.get(); }
  GameObject* lastClicked() const { return lastClicked_.get(); }
  void ForgetTaps() {
    lastPressed_ = nullptr;
    lastClicked_ = nullptr;
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Press(Vector2 pos, GameObject* hit, Camera* cam);
  void Move(Vector2 pos, GameObject* hit, Camera* cam);
  void Release(Vector2 pos, GameObject* hit, Camera* cam);
  void UpdateEnter(GameObject* hit);
  void ExitAll();

  PointerEventData data_;
  Ref<GameObject> selected_;
  Ref<GameObject> lastPressed_;
  Ref<GameObject> lastClicked_;
  bool pressed_ = false;
  bool overUI_ = false;
  int processedFrame_ = -1;
  std::vector<Ref<GameObject>> entered_;  // the chain that received enter, hit first
  std::vector<GameObject*> chain_;
};

}  // namespace platform
