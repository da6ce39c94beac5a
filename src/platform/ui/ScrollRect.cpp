/*
 * Scrolls a content rectangle behind a viewport by changing its anchored position. The drag
 * handlers place the content relative to where the drag began, and LateUpdate moves it once
 * released, by spring, coasting or clamping. Both rely on Overshoot, which compares the content's
 * bounds with the view in viewport space. While dragging, LateUpdate also estimates velocity_ from
 * the frame-to-frame movement, and that becomes the coasting speed on release. It ends by
 * reporting a changed normalized position.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/Layout.h"
#include "platform/ui/RectTransformUtility.h"

namespace platform {
namespace {

// Damped pull past an edge: the further out, the less it follows.
float RubberDelta(float over, float viewSize) {
  if (viewSize <= 0) return 0;
  float s = over < 0 ? -1.f : 1.f;
  // Grows ever more slowly and stays below viewSize: with a view of 1000, a pull of 100 gives
  // about 52 and a pull of 1000 about 355.
  return (1 - 1 / (std::fabs(over) * 0.55f / viewSize + 1)) * viewSize * s;
}

// One step of a critically damped spring towards target. e approximates exp(-omega * dt) and
// velocity carries over between calls, so the motion stays smooth from frame to frame.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2 / smoothTime;
  float x = omega * dt;
  float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * e;
  float out = target + (change + temp) * e;
  // The step reached or passed the target: land on it and stop rather than swing back.
  if ((target - current > 0) == (out > target)) {
    out = target;
    velocity = 0;
  }
  return out;
}

}  // namespace

void ScrollRect::Awake() {
  EnsureRectTransform(*gameObject());
}

RectTransform* ScrollRect::viewport() const {
  if (RectTransform* v = viewport_.Get(gameObject())) return v;
  return gameObject() ? dynamic_cast<RectTransform*>(gameObject()->transform()) : nullptr;
}

Rect ScrollRect::ViewBounds() const {
  RectTransform* v = viewport();
  return v ? v->rect() : Rect{};
}

// Takes the box around all four corners in the viewport's space, so scaled or rotated content is
// measured as it appears there. GetWorldCorners refreshes the layout chain first.
Rect ScrollRect::ContentBounds() const {
  RectTransform* c = content();
  RectTransform* v = viewport();
  if (!c || !v) return {};
  Vector3 corners[4];
  c->GetWorldCorners(corners);
  Vector2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
  for (auto& w : corners) {
    Vector3 p = v->InverseTransformPoint(w);
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Vector2 ScrollRect::Overshoot() const {
  Rect view = ViewBounds();
  Rect cb = ContentBounds();
  RectTransform* c = content();
  Vector2 pivot = c ? c->pivot() : Vector2{0.5f, 0.5f};
  Vector2 out{};
  for (int axis = 0; axis < 2; ++axis) {
    if ((axis == 0 && !horizontal) || (axis == 1 && !vertical)) continue;
    float vMin = axis == 0 ? view.xMin() : view.yMin();
    float vMax = axis == 0 ? view.xMax() : view.yMax();
    float cMin = axis == 0 ? cb.xMin() : cb.yMin();
    float cMax = axis == 0 ? cb.xMax() : cb.yMax();
    float excess = (vMax - vMin) - (cMax - cMin);
    // The bounds are padded to the view's size, split by the pivot. For a view of 0 to 100 and
    // content at 30 to 70 with pivot 1, they become -30 to 70, so d is 30 and the content comes to
    // rest at 60 to 100.
    if (excess > 0) {  // smaller than the view: it rests where its pivot puts it
      float p = axis == 0 ? pivot.x : pivot.y;
      cMin -= excess * p;
      cMax += excess * (1 - p);
    }
    float d = 0;
    // The content is now at least as large as the view, so a gap can exist at one end only. The
    // tolerance keeps rounding errors from counting as overshoot.
    if (cMin > vMin + 1e-3f)
      d = vMin - cMin;
    else if (cMax < vMax - 1e-3f)
      d = vMax - cMax;
    (axis == 0 ? out.x : out.y) = d;
  }
  return out;
}

Vector2 ScrollRect::normalizedPosition() const {
  Rect view = ViewBounds();
  Rect cb = ContentBounds();
  auto axis = [](float vMin, float vSize, float cMin, float cSize) {
    // Content that fits has no scroll range to divide by, so the result is just 0 or 1. Otherwise
    // a view of 100 over content 300 long starting at -50 gives 50 / 200 = 0.25.
    if (cSize <= vSize + 1e-3f) return vMin > cMin + 1e-3f ? 1.f : 0.f;
    return (vMin - cMin) / (cSize - vSize);
  };
  return {axis(view.xMin(), view.width, cb.xMin(), cb.width),
          axis(view.yMin(), view.height, cb.yMin(), cb.height)};
}

void ScrollRect::SetNormalizedPosition(Vector2 p) {
  RectTransform* c = content();
  if (!c) return;
  // Pending layout must be settled first, since the content's size sets the scroll range.
  UiLayout::Rebuild(c);
  Rect view = ViewBounds();
  Rect cb = ContentBounds();
  Vector2 delta{};
  // The inverse of normalizedPosition: find where the content's lower edge belongs and move by the
  // difference. An axis on which the content fits is left alone.
  if (cb.width > view.width) delta.x = (view.xMin() - p.x * (cb.width - view.width)) - cb.xMin();
  if (cb.height > view.height)
    delta.y = (view.yMin() - p.y * (cb.height - view.height)) - cb.yMin();
  MoveContentTo(c->anchoredPosition() + delta);
  // Otherwise leftover speed would carry the content away from the requested position in the next
  // LateUpdate.
  velocity_ = {};
}

void ScrollRect::SetHorizontalNormalizedPosition(float v) {
  SetNormalizedPosition({v, normalizedPosition().y});
}

void ScrollRect::SetVerticalNormalizedPosition(float v) {
  SetNormalizedPosition({normalizedPosition().x, v});
}

// A disabled axis keeps its current coordinate, whatever the caller asks for.
void ScrollRect::MoveContentTo(Vector2 anchored) {
  RectTransform* c = content();
  if (!c) return;
  Vector2 cur = c->anchoredPosition();
  if (!horizontal) anchored.x = cur.x;
  if (!vertical) anchored.y = cur.y;
  c->SetAnchoredPosition(anchored);
}

bool ScrollRect::LocalCursor(const PointerEventData& e, Vector2& local) const {
  RectTransform* v = viewport();
  return v && RectTransformUtility::ScreenPointToLocalPointInRectangle(v, e.position,
                                                                       e.pressEventCamera, local);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {
  velocity_ = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  RectTransform* c = content();
  if (!c || !isActiveAndEnabled()) return;
  if (!LocalCursor(e, dragStartCursor_)) return;
  dragStartContent_ = c->anchoredPosition();
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
  RectTransform* c = content();
  if (!dragging_ || !c) return;
  Vector2 cursor;
  if (!LocalCursor(e, cursor)) return;
  // Measured from the start of the drag rather than the last event, so the damping below does not
  // build up from one event to the next.
  Vector2 target = dragStartContent_ + (cursor - dragStartCursor_);
  // Damped (or stopped) past the content's edges.
  MoveContentTo(target);
  // The content already sits at the raw target, because Overshoot measures its actual position.
  // Adding over brings it back to the edge; Elastic then lets it out again by the damped amount,
  // so a pull of 100 in a view of 1000 shows about 52.
  if (movementType != MovementType::Unrestricted) {
    Vector2 over = Overshoot();
    Rect view = ViewBounds();
    Vector2 pos = c->anchoredPosition();
    if (over.x != 0)
      pos.x = movementType == MovementType::Clamped
                  ? pos.x + over.x
                  : pos.x + over.x - RubberDelta(over.x, view.width);
    if (over.y != 0)
      pos.y = movementType == MovementType::Clamped
                  ? pos.y + over.y
                  : pos.y + over.y - RubberDelta(over.y, view.height);
    MoveContentTo(pos);
  }
}

// velocity_ is kept, so LateUpdate carries on from the speed of the drag.
void ScrollRect::OnEndDrag(PointerEventData&) {
  dragging_ = false;
}

void ScrollRect::LateUpdate() {
  RectTransform* c = content();
  if (!c) return;
  UiLayout::Rebuild(c);
  const float dt = Time::unscaledDeltaTime();
  Vector2 pos = c->anchoredPosition();
  if (!dragging_ && dt > 0) {
    Vector2 over = movementType == MovementType::Unrestricted ? Vector2{} : Overshoot();
    for (int axis = 0; axis < 2; ++axis) {
      float& p = axis == 0 ? pos.x : pos.y;
      float& v = axis == 0 ? velocity_.x : velocity_.y;
      float o = axis == 0 ? over.x : over.y;
      if (movementType == MovementType::Elastic && o != 0) {
        // p + o is the position back within bounds. The spring shares velocity_ with coasting, so
        // a fling past the edge runs on into it.
        p = SmoothDamp(p, p + o, v, elasticity, dt);
        if (std::fabs(v) < 1) v = 0;
      } else if (inertia) {
        // The power makes the slowdown independent of frame rate: at a rate of 0.135, a speed of
        // 1000 falls to about 367 after half a second, in one step or in many.
        v *= std::pow(decelerationRate, dt);
        // Multiplying alone would approach zero without a clear stop, so speeds below 1 are cut
        // off.
        if (std::fabs(v) < 1) v = 0;
        p += v * dt;
      } else {
        v = 0;
      }
    }
    MoveContentTo(pos);
    // Checked after the move, since this frame's coasting may have crossed an edge. Only the axis
    // that hit it loses its speed.
    if (movementType == MovementType::Clamped) {
      Vector2 o = Overshoot();
      if (o.x != 0 || o.y != 0) {
        MoveContentTo(c->anchoredPosition() + o);
        if (o.x != 0) velocity_.x = 0;
        if (o.y != 0) velocity_.y = 0;
      }
    }
  }
  if (dragging_ && inertia && dt > 0 && hasPrevious_) {
    Vector2 now = c->anchoredPosition();
    Vector2 v = (now - previousPosition_) / dt;
    // Blends in the newest speed by dt * 10, a fifth at dt 0.02, so one jerky frame does not
    // decide the fling. The cap stops long frames from overshooting the measured speed.
    velocity_ = velocity_ + (v - velocity_) * std::min(1.f, dt * 10);
  }
  // Recorded on frames without a drag too, so the first dragged frame is compared with the frame
  // just before it.
  previousPosition_ = c->anchoredPosition();
  hasPrevious_ = true;
  Vector2 n = normalizedPosition();
  if (n != lastNormalized_) {
    lastNormalized_ = n;
    onValueChanged.Invoke(n);
  }
}

}  // namespace platform
