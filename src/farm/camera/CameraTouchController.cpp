/*
 * Turns touch gestures into camera movement and farm selection. Awake publishes the instance and
 * adds a disabled follow component, Start subscribes to the gestures, and OnDestroy undoes both
 * the subscription and the instance. Drags shift the rig within its bounds, while taps look for a
 * SelectItem and pass it to onSelect or, without one, to ClickSelect. A short lock between taps is
 * released by a coroutine.
 */
#include "farm/camera/CameraTouchController.h"

#include <algorithm>

#include "farm/camera/CameraFollow.h"
#include "farm/select/ClickSelect.h"
#include "farm/select/SelectItem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/ui/EventSystem.h"
#include "state/Global.h"

namespace game {

using platform::Delegate;
using platform::Vector3;
using DragHandler = Delegate<void(const platform::DragGesture&)>;
using TapHandler = Delegate<void(const platform::TapGesture&)>;

namespace {
platform::Ref<CameraTouchController>& Instance() {
  static platform::Ref<CameraTouchController> inst;
  return inst;
}
}  // namespace

CameraTouchController::CameraTouchController() = default;

CameraTouchController::CameraTouchController(const CameraTouchController& o)
    : platform::Component(o),
      _speed(o._speed),
      _fieldOfView(o._fieldOfView),
      _LeftMin(o._LeftMin),
      _RightMax(o._RightMax),
      _TopMin(o._TopMin),
      _TopMax(o._TopMax),
      fxPath(o.fxPath) {}

CameraTouchController::~CameraTouchController() = default;

CameraTouchController* CameraTouchController::Inst() {
  return Instance().get();
}

CameraFollow* CameraTouchController::cameraFollow() const {
  return cameraFollow_.get();
}

void CameraTouchController::Awake() {
  Instance() = this;
  camera = Global::Inst()->Camera();
  cameraFollow_ = gameObject()->AddComponent<CameraFollow>();
  // Following starts switched off, so it does not pull the rig until ChangeCameraFollowState turns
  // it on.
  cameraFollow_->SetEnabled(false);
}

void CameraTouchController::Start() {
  SetCameraMoveEnable(true);
  clickSelect = std::make_unique<ClickSelect>();
  if (!fxPath.empty())
    if (platform::GameObject* fx = platform::GameObject::Find(fxPath))
      _Fx = fx->GetComponent<platform::ParticleEffect>();
  StartCoroutine(PlayFx());
  // Second attempt, for when the global camera was not yet available in Awake.
  if (!camera) camera = Global::Inst()->Camera();
  if (camera) camera->fieldOfView = _fieldOfView;
}

void CameraTouchController::OnDestroy() {
  SetCameraMoveEnable(false);
  clickSelect.reset();
  // Another controller may have taken the slot in its own Awake; only the current holder may clear
  // it.
  if (Instance().get() == this) Instance() = nullptr;
}

void CameraTouchController::SetCameraMoveEnable(bool on) {
  // Repeated calls with the same value must not subscribe the handlers twice.
  if (on == listening_) return;
  platform::TouchGestures* gestures =
      on ? platform::TouchGestures::Ensure() : platform::TouchGestures::current();
  // When switching off, the gesture source may already be gone, and then there is nothing to
  // unsubscribe from.
  if (!gestures) {
    listening_ = false;
    return;
  }
  const auto drag = DragHandler::Bind<&CameraTouchController::OnDrag>(this);
  const auto tap = TapHandler::Bind<&CameraTouchController::OnSimpleTap>(this);
  if (on) {
    gestures->onDrag += drag;
    gestures->onSimpleTap += tap;
  } else {
    gestures->onDrag -= drag;
    gestures->onSimpleTap -= tap;
  }
  listening_ = on;
}

// Affects following only; drags keep moving the rig unless SetCameraMoveEnable(false) is called as
// well.
void CameraTouchController::ChangeCameraFollowState(bool on) {
  if (cameraFollow_) cameraFollow_->SetEnabled(on);
}

bool CameraTouchController::PressBeganOnUi() {
  // Asks what the press started on, not what is under the finger now, so a drag that slides off a
  // panel still counts as the panel's. Without an event system the current pointer test has to do.
  if (platform::EventSystem* es = platform::EventSystem::current())
    return es->pointer().rawPointerPress.get() != nullptr;
  return platform::EventSystem::IsPointerOverUI();
}

void CameraTouchController::OnDrag(const platform::DragGesture& drag) {
  // Reported before any filtering, so even gestures that are then ignored count as interaction.
  if (onInteraction) onInteraction();
  if (drag.touchCount >= 2) return;
  // A drag that began on a panel or a list scrolls that, not the farm under it.
  if (PressBeganOnUi()) return;
  platform::Transform* rig = transform();
  // Dividing by the screen size makes the same share of a swipe move the rig equally far at any
  // resolution: with a speed of 50, half the width gives 25 units. The minus sign moves the rig
  // against the finger, so the ground appears to follow it.
  const Vector3 local{-_speed * drag.delta.x / platform::Screen::width(), 0,
                      -_speed * drag.delta.y / platform::Screen::height()};
  Vector3 p = rig->position() + rig->rotation() * local;
  // std::clamp requires its lower bound not to exceed the upper one, and the fields may come in
  // either order: 20 and -20 still give the range -20 to 20.
  p.x = std::clamp(p.x, std::min(_LeftMin, _RightMax), std::max(_LeftMin, _RightMax));
  p.z = std::clamp(p.z, std::min(_TopMin, _TopMax), std::max(_TopMin, _TopMax));
  // Height is kept from the old position, since a tilted rig would turn part of the drag into
  // vertical movement.
  rig->SetPosition({p.x, rig->position().y, p.z});
}

void CameraTouchController::OnSimpleTap(const platform::TapGesture& tap) {
  if (onInteraction) onInteraction();
  if (!tap.pickedObject || isClick) return;
  const bool overUi = platform::EventSystem::IsPointerOverUI();
  // Until the animals are initialised, a tap over the UI is dropped here without starting the
  // lock.
  if (overUi && !Global::Inst()->IsInitAnimals) return;
  // The lock is taken before the UI check below, so a tap on a panel also holds back farm taps for
  // kTapLockSeconds.
  isClick = true;
  StartCoroutine(UnlockTaps());
  // The tap landed on a panel or button drawn over the farm: it belongs to the UI.
  if (overUi) return;
  // The picked object may be a child part of the selectable thing, so the search climbs its
  // parents. The nearest SelectItem wins, and its own object is passed on, not the part that was
  // hit.
  for (platform::GameObject* g = tap.pickedObject; g; g = g->parent()) {
    if (auto* item = g->GetComponent<SelectItem>()) {
      Select(item->selectType, g);
      return;
    }
  }
}

void CameraTouchController::Select(SelectType type, platform::GameObject* obj) {
  // A set onSelect replaces the built-in handling entirely; ClickSelect is not called as well.
  if (onSelect) {
    onSelect(type, obj);
    return;
  }
  if (clickSelect) clickSelect->ClickSelectItem(type, obj);
}

platform::Routine CameraTouchController::UnlockTaps() {
  co_await platform::WaitForSeconds{kTapLockSeconds};
  isClick = false;
}

platform::Routine CameraTouchController::PlayFx() {
  for (;;) {
    // The wait comes first, so the effect plays for the first time after kFxSeconds. _Fx is tested
    // in each round because it may be missing or destroyed later.
    co_await platform::WaitForSeconds{kFxSeconds};
    if (_Fx) _Fx->Play();
  }
}

void CameraTouchController::Register() {
  platform::ComponentRegistry::Register<CameraTouchController>(
      "CameraTouchController", [](CameraTouchController& c, platform::FieldReader& r) {
        r.Read("speed", c._speed);
        r.Read("fieldOfView", c._fieldOfView);
        r.Read("LeftMin", c._LeftMin);
        r.Read("RightMax", c._RightMax);
        r.Read("TopMin", c._TopMin);
        r.Read("TopMax", c._TopMax);
        // Only the path is stored here; Start looks the object up, and an empty or unmatched path
        // leaves the effect out.
        r.Read("Fx", c.fxPath);
      });
}

}  // namespace game
