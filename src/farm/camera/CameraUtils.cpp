#include "farm/camera/CameraUtils.h"

#include "platform/engine/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransformUtility.h"
#include "state/Global.h"

namespace game {

using platform::Camera;
using platform::Vector2;
using platform::Vector3;

namespace {

// A screen point in the UI's world: through the UI camera onto its canvas plane, or the
// pixels themselves for an overlay.
// The UI root's canvas, looked up once and again only after it is gone: the farm projects
// every animal's bar through it every frame.
const platform::Canvas* UiCanvas() {
  static platform::Ref<platform::Canvas> cached;
  if (!cached)
    if (auto* obj = platform::GameObject::Find("Canvas"))
      cached = platform::Ref<platform::Canvas>(obj->GetComponent<platform::Canvas>());
  return cached.get();
}

Vector3 ScreenToUi(float x, float y) {
  Camera* ui = Global::Inst()->UICamera();
  if (!ui) return {x, y, 0};
  float depth = 100;
  if (const platform::Canvas* canvas = UiCanvas()) depth = canvas->planeDistance;
  return ui->ScreenToWorldPoint({x, y, depth});
}

}  // namespace

Vector3 CameraUtils::CameraObjW2U(const Vector3& world) {
  Camera* cam = Global::Inst()->Camera();
  if (!cam) return ScreenToUi(world.x, world.y);
  const Vector3 s = cam->WorldToScreenPoint(world);
  return ScreenToUi(s.x, s.y);
}

Vector3 CameraUtils::CameraObjW2U(const platform::Transform* t) {
  return t ? CameraObjW2U(t->position()) : Vector3{};
}

Vector3 CameraUtils::CameraObjW2U(const platform::GameObject* obj) {
  return obj ? CameraObjW2U(obj->transform()) : Vector3{};
}

Vector3 CameraUtils::CameraUIW2U(const platform::GameObject* obj) {
  Camera* cam = Global::Inst()->Camera();
  if (!cam || !obj) return {};
  return cam->WorldToViewportPoint(obj->transform()->position());
}

Vector3 CameraUtils::CameraU2W(float x, float y) {
  return ScreenToUi(x, y);
}

Vector2 CameraUtils::WorldToCanvasPos(const platform::Canvas* canvas, const Vector3& point) {
  Vector2 local;
  if (!canvas) return local;
  platform::RectTransformUtility::ScreenPointToLocalPointInRectangle(
      canvas->rectTransform(), {point.x, point.y}, canvas->eventCamera(), local);
  return local;
}

bool CameraUtils::IsInView(const Vector3& world) {
  Camera* cam = Global::Inst()->Camera();
  if (!cam) return false;
  const Vector3 vp = cam->WorldToViewportPoint(world);
  return vp.z > 0 && vp.x >= 0 && vp.x <= 1 && vp.y >= 0 && vp.y <= 1;
}

}  // namespace game
