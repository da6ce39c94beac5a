// The farm camera rig (a scene singleton): one-finger drags pan the rig over the ground
// within its bounds; a simple tap on a selectable farm object goes to ClickSelect, at most
// one per second; taps on the UI never reach the farm. Every 5 s it plays the scene's
// effect `_Fx`. The guide switches the gestures off while it runs (SetCameraMoveEnable) and
// moves the camera with the rig's follow mode (ChangeCameraFollowState).
//
//   { "type": "CameraTouchController", "LeftMin": -40, "RightMax": 40, "TopMin": -60,
//     "TopMax": 20, "speed": 10, "fieldOfView": 75, "Fx": "Farm/Fx" }
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "farm/select/SelectType.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/ParticleEffect.h"
#include "platform/engine/Routine.h"
#include "platform/engine/TouchGestures.h"

namespace game {

class CameraFollow;
class ClickSelect;

class CameraTouchController : public platform::Component {
 public:
  static constexpr float kTapLockSeconds = 1;
  static constexpr float kFxSeconds = 5;

  CameraTouchController();
  CameraTouchController(const CameraTouchController& o);
  ~CameraTouchController() override;

  static CameraTouchController* Inst();

  // Listens to (true) or leaves (false) both gestures, drags and taps.
  void SetCameraMoveEnable(bool on);
  void ChangeCameraFollowState(bool on);
  CameraFollow* cameraFollow() const;

  // The gesture handlers.
  void OnDrag(const platform::DragGesture& drag);
  void OnSimpleTap(const platform::TapGesture& tap);

  platform::Ref<platform::Camera> camera;
  float _speed = 10;
  float _fieldOfView = 75;
  float _LeftMin = 10, _RightMax = 10;                        // bounds of the rig's x
  float _TopMin = 10, _TopMax = 10;                           // bounds of its z
  float _cameraSpeed = 10, _cameraMax = 70, _cameraMin = 33;  // zoom, kept for the scene files
  std::string fxPath;                                         // the scene effect played every 5 s
  platform::Ref<platform::ParticleEffect> _Fx;
  std::unique_ptr<ClickSelect> clickSelect;
  bool isClick = false;  // the tap lock

  // Farm interaction (every tap and drag): the idle auto-guide resets its clocks here.
  std::function<void()> onInteraction;
  // Where an accepted tap goes; ClickSelect::ClickSelectItem unless replaced.
  std::function<void(SelectType, platform::GameObject*)> onSelect;

  static void Register();  // "CameraTouchController"

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  static bool PressBeganOnUi();
  platform::Routine UnlockTaps();
  platform::Routine PlayFx();
  void Select(SelectType type, platform::GameObject* obj);

  platform::Ref<CameraFollow> cameraFollow_;
  bool listening_ = false;
};

}  // namespace game
