/*
 * Shows a floating hint by setting its canvas group's alpha to 1 and hides it by setting 0; the
 * object itself stays active. Both SetTarget forms go through Show, which replaces the running
 * timer. Update keeps the hint over a followed object and hides it on a press of the primary
 * pointer.
 */
#include "guide/GuideTipAniContro.h"

#include "farm/camera/CameraUtils.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Prefab.h"
#include "platform/ui/Canvas.h"

namespace game {

void GuideTipAniContro::Awake() {
  auto* group = gameObject()->GetOrAddComponent<platform::CanvasGroup>();
  group->blocksRaycasts = false;  // a hint, never in the way of a tap
  canvasGroup = platform::Ref<platform::CanvasGroup>(group);
  DoFade();
}

// With followWorld false the hint is not moved: it shows where it already stands.
void GuideTipAniContro::SetTarget(platform::GameObject* target, bool followWorld, float seconds) {
  _target = platform::Ref<platform::GameObject>(target);
  worldPos = followWorld;
  if (target && followWorld) transform()->SetPosition(CameraUtils::CameraObjW2U(target));
  Show(seconds);
}

void GuideTipAniContro::SetTarget(const platform::Vector3& position, bool followWorld,
                                  float seconds) {
  _target = nullptr;
  worldPos = followWorld;
  transform()->SetPosition(position);
  Show(seconds);
}

void GuideTipAniContro::Show(float seconds) {
  if (canvasGroup) canvasGroup->SetAlpha(1);
  // An earlier timer left running would hide the new hint too soon.
  if (AniCo) StopCoroutine(AniCo);
  AniCo = {};
  transform()->SetAsLastSibling();  // in front of the views beside it
  if (seconds >= 0) AniCo = StartCoroutine(TimedClose(seconds));
}

platform::Routine GuideTipAniContro::TimedClose(float seconds) {
  co_await platform::WaitForSeconds{seconds};
  DoFade();
  // Ends the following as well; a press hides the hint but leaves its target and timer in place.
  _target = nullptr;
}

void GuideTipAniContro::DoFade() {
  if (canvasGroup) canvasGroup->SetAlpha(0);
}

bool GuideTipAniContro::shown() const {
  return canvasGroup && canvasGroup->alpha() > 0;
}

void GuideTipAniContro::Update() {
  if (_target && worldPos) transform()->SetPosition(CameraUtils::CameraObjW2U(_target.get()));
  if (platform::Input::GetMouseButtonDown(0)) DoFade();
}

void GuideTipAniContro::Register() {
  if (platform::ComponentRegistry::Has("GuideTipAniContro")) return;
  platform::ComponentRegistry::Register<GuideTipAniContro>("GuideTipAniContro");
}

}  // namespace game
