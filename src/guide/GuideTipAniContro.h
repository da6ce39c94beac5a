// The idle auto-guide's floating hint (the resource "GuideTip"): shown at once over a farm
// object (following its projection) or at a point, hidden after its time — a negative time
// keeps it — or at the next press of the primary pointer.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace platform {
class CanvasGroup;
class GameObject;
}  // namespace platform

namespace game {

class GuideTipAniContro final : public platform::Component {
 public:
  GuideTipAniContro() = default;
  GuideTipAniContro(const GuideTipAniContro& o) : platform::Component(o) {}

  // Over `target`, following its projection when `followWorld`, for `seconds`.
  void SetTarget(platform::GameObject* target, bool followWorld, float seconds);
  // At `position` (UI world space), with no object, for `seconds`.
  void SetTarget(const platform::Vector3& position, bool followWorld, float seconds);
  // Hides the hint.
  void DoFade();
  bool shown() const;

  platform::Ref<platform::GameObject> _target;
  platform::Ref<platform::CanvasGroup> canvasGroup;
  bool worldPos = false;
  platform::RoutineHandle AniCo;

  static void Register();  // "GuideTipAniContro"

 protected:
  void Awake() override;
  void Update() override;

 private:
  void Show(float seconds);
  platform::Routine TimedClose(float seconds);
};

}  // namespace game
