/*
 * Two masks that leave a hole around a target by steering a UiHole on their own object. The circle
 * starts wide and shrinks in Update until it encloses the target, then calls onShrunk once; a new
 * SetTarget restarts it. The box frames the target at once, without animation or callback.
 */
#include "guide/GuideMasks.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Time.h"
#include "platform/render/SceneRenderers.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/CanvasGroupUtil.h"

namespace game {
namespace {

float Distance(platform::Vector2 a, platform::Vector2 b) {
  return std::hypot(a.x - b.x, a.y - b.y);
}

// The hole component is added on first use, so the prefab need not carry it.
platform::render::UiHole* HoleOn(platform::GameObject* obj) {
  return obj->GetOrAddComponent<platform::render::UiHole>();
}

}  // namespace

// ---- circle ---------------------------------------------------------------------------------

void CircleGuidanceController::Awake() {
  Find();
}

// Called from each entry point, so SetTarget also works before Awake has run; parts already found
// are kept.
void CircleGuidanceController::Find() {
  if (!_image) {
    _image = platform::Ref<platform::Image>(gameObject()->GetComponent<platform::Image>());
    // An alpha of 0 is not recorded, or SetTarget would restore the mask to invisible.
    if (_image && _image->color().a > 0) _opaqueAlpha = _image->color().a;
  }
  if (!_hole) {
    _hole = platform::Ref<platform::render::UiHole>(HoleOn(gameObject()));
    _hole->round = true;
  }
}

void CircleGuidanceController::SetTarget(platform::RectTransform* t) {
  Find();
  target = platform::Ref<platform::RectTransform>(t);
  // Undoes an earlier SetTransparent.
  UIUtils::ChangeColorAlaph(_image.get(), _opaqueAlpha);
  if (_hole) _hole->SetTarget(t);
  auto* self = dynamic_cast<platform::RectTransform*>(transform());
  if (!t || !self) return;

  // The target's corners in the mask's own coordinates; the radius reaches its corners.
  platform::Vector3 world[4];
  t->GetWorldCorners(world);
  platform::Vector2 corners[4];
  for (int i = 0; i < 4; ++i) {
    const platform::Vector3 p = self->InverseTransformPoint(world[i]);
    corners[i] = {p.x, p.y};
  }
  // Half the diagonal: a target of 60 by 80 has a diagonal of 100 and gets radius 50.
  _radius = Distance(corners[0], corners[2]) / 2;
  _center = {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};

  // Starting radius: from the screen's corners, halved after every corner.
  const platform::Rect r = self->rect();
  const platform::Vector2 screen[4] = {
      {r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}};
  // With the centre 1000 from each corner and no larger radius left over, every pass gives 500,
  // the starting radius. The previous radius takes part in the first comparison, as it is not
  // reset.
  for (const auto& corner : screen)
    _currentRadius = std::max(Distance(corner, _center), _currentRadius) * 0.5f;
  _from = _slider = _currentRadius;
  _elapsed = 0;
  _shrinking = true;
  // Applied at once, so the hole is already wide before the first Update.
  ApplyHole();
}

void CircleGuidanceController::SetTransparent() {
  Find();
  UIUtils::ChangeColorAlaph(_image.get(), 0);
}

void CircleGuidanceController::Update() {
  if (!_shrinking) return;
  _elapsed += platform::Time::deltaTime();
  // The divisor is a duration in seconds, despite its name; 0 or less finishes the shrink on the
  // next Update. At 0.25 of 0.5 s, t is 0.5 and the eased share 0.75.
  const float t = _shrinkVelocity > 0 ? std::min(1.f, _elapsed / _shrinkVelocity) : 1.f;
  const float eased = 1 - (1 - t) * (1 - t);  // out-quad, the tweens' default
  _slider = _currentRadius = _from + (_radius - _from) * eased;
  ApplyHole();
  if (t < 1) return;
  // Cleared before the callback, which may call SetTarget and start a new shrink; clearing it
  // afterwards would stop that one.
  _shrinking = false;
  if (onShrunk) onShrunk();
}

void CircleGuidanceController::ApplyHole() {
  if (!_hole || !target) return;
  // At _slider 50 a target of 60 by 80 gets padding 20 and 10, making a square of 100. The clamp
  // at 0 keeps the hole from becoming smaller than the target.
  const platform::Rect r = target->rect();
  // The square around the circle, as padding around the target's own rectangle.
  _hole->padding = {std::max(0.f, _slider - r.width / 2), std::max(0.f, _slider - r.height / 2)};
}

void CircleGuidanceController::Register() {
  if (platform::ComponentRegistry::Has("CircleGuidanceController")) return;
  platform::ComponentRegistry::Register<CircleGuidanceController>(
      "CircleGuidanceController", [](CircleGuidanceController& c, platform::FieldReader& r) {
        // Without this field in the prefab the member keeps its default.
        r.Read("shrinkSeconds", c._shrinkVelocity);
      });
}

// ---- box ------------------------------------------------------------------------------------

void HollowOutMask::SetTarget(platform::RectTransform* t) {
  platform::render::UiHole* hole = HoleOn(gameObject());
  hole->SetTarget(t);
  // No padding, so the hole is exactly the target's rectangle.
  hole->padding = {0, 0};
}

void HollowOutMask::Register() {
  if (platform::ComponentRegistry::Has("HollowOutMask")) return;
  platform::ComponentRegistry::Register<HollowOutMask>("HollowOutMask");
}

}  // namespace game
