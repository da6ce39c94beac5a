/*
 * Keeps a number within a range and mirrors it in the anchors of a fill and a handle. Value
 * changes, from code or from the pointer, end in Set, which clamps, stores, redraws and then
 * notifies. Pointer input goes the opposite way to drawing: a screen point becomes a fraction of
 * the track, then a value.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransformUtility.h"

namespace platform {

float Slider::Clamp(float v) const {
  // The bounds are sorted because std::clamp needs low <= high, and setting one bound at a time
  // can cross them: minimum 5 with maximum still 1 acts as 1 to 5.
  v = std::clamp(v, std::min(min_, max_), std::max(min_, max_));
  if (whole_) v = std::round(v);
  return v;
}

void Slider::SetMinValue(float v) {
  min_ = v;
  // Pulls the old value into the new range, notifying if that moved it.
  Set(value_, true);
  UpdateVisuals();
}
void Slider::SetMaxValue(float v) {
  max_ = v;
  Set(value_, true);
  UpdateVisuals();
}
void Slider::SetWholeNumbers(bool on) {
  whole_ = on;
  Set(value_, true);
  UpdateVisuals();
}
void Slider::SetDirection(Direction d) {
  direction_ = d;
  UpdateVisuals();
}

void Slider::SetValue(float v) {
  Set(v, true);
}
void Slider::SetValueWithoutNotify(float v) {
  Set(v, false);
}

void Slider::Set(float v, bool notify) {
  float next = Clamp(v);
  bool changed = next != value_;
  // Stored before the callback, so a listener reads the new value, and setting that same value
  // again from inside it raises nothing.
  value_ = next;
  UpdateVisuals();
  if (changed && notify) onValueChanged.Invoke(value_);
}

float Slider::normalizedValue() const {
  // Equal bounds would divide by zero below.
  if (max_ == min_) return 0;
  return std::clamp((value_ - min_) / (max_ - min_), 0.f, 1.f);
}

void Slider::SetNormalizedValue(float v) {
  SetValue(min_ + (max_ - min_) * std::clamp(v, 0.f, 1.f));
}

void Slider::SetFillRect(RectTransform* rt) {
  fill_.Set(gameObject(), rt);
  UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rt) {
  handle_.Set(gameObject(), rt);
  UpdateVisuals();
}

void Slider::OnEnable() {
  Selectable::OnEnable();
  UpdateVisuals();
}

void Slider::UpdateVisuals() {
  const float n = normalizedValue();
  const int axis = horizontal() ? 0 : 1;
  if (RectTransform* fill = fillRect()) {
    Vector2 lo{0, 0}, hi{1, 1};
    // At n = 0.3 a normal fill spans 0 to 0.3 of its parent, a reversed one 0.7 to 1.
    if (reversed()) {
      (axis == 0 ? lo.x : lo.y) = 1 - n;
    } else {
      (axis == 0 ? hi.x : hi.y) = n;
    }
    fill->SetAnchors(lo, hi);
  }
  if (RectTransform* handle = handleRect()) {
    Vector2 lo{0, 0}, hi{1, 1};
    float at = reversed() ? 1 - n : n;
    if (axis == 0)
      lo.x = hi.x = at;
    else
      lo.y = hi.y = at;
    handle->SetAnchors(lo, hi);
  }
}

void Slider::SetFromPointer(const PointerEventData& e) {
  // The track is the parent of the fill (or of the handle), else the slider itself.
  RectTransform* track = nullptr;
  for (RectTransform* part : {fillRect(), handleRect()})
    if (part && !track) track = dynamic_cast<RectTransform*>(part->parent());
  if (!track) track = dynamic_cast<RectTransform*>(transform());
  if (!track) return;
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(track, e.position,
                                                                e.pressEventCamera, local))
    return;
  Rect r = track->rect();
  // Distance from the track's left or bottom edge over its length: with r.x = -100, width 200 and
  // local.x = -50 this gives 0.25, or 0.75 once reversed.
  float t = horizontal() ? (r.width > 0 ? (local.x - r.x) / r.width : 0)
                         : (r.height > 0 ? (local.y - r.y) / r.height : 0);
  t = std::clamp(t, 0.f, 1.f);
  SetNormalizedValue(reversed() ? 1 - t : t);
}

void Slider::OnPointerDown(PointerEventData& e) {
  Selectable::OnPointerDown(e);
  if (IsInteractable()) SetFromPointer(e);
}

void Slider::OnDrag(PointerEventData& e) {
  if (IsInteractable()) SetFromPointer(e);
}

}  // namespace platform
