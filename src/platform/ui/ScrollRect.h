// A scroll area: the player drags `content` (a child of `viewport`, which defaults to this
// node) along the enabled axes. Past the content's edges the drag is damped (Elastic) or
// stopped (Clamped); released, it coasts with `inertia`, slowing by `decelerationRate` per
// second, and an elastic content springs back within about `elasticity` seconds. Runs on
// unscaled time, so lists scroll while the game is paused.
//
// normalizedPosition: (0, 0) shows the lower-left end of the content, (1, 1) the upper-right;
// a vertical list starts at verticalNormalizedPosition 1.
#pragma once

#include "platform/engine/Component.h"
#include "platform/ui/NodeRef.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"

namespace platform {

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
 public:
  enum class MovementType { Unrestricted, Elastic, Clamped };

  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;
  bool inertia = true;
  float decelerationRate = 0.135f;
  UiEvent<void(Vector2)> onValueChanged;  // with the normalized position

  RectTransform* content() const { return content_.Get(gameObject()); }
  RectTransform* viewport() const;
  void SetContent(RectTransform* rt) { content_.Set(gameObject(), rt); }
  void SetViewport(RectTransform* rt) { viewport_.Set(gameObject(), rt); }
  void SetContentPath(std::string p) { content_.SetPath(std::move(p)); }
  void SetViewportPath(std::string p) { viewport_.SetPath(std::move(p)); }

  Vector2 velocity() const { return velocity_; }
  void SetVelocity(Vector2 v) { velocity_ = v; }
  void StopMovement() { velocity_ = {}; }
  bool dragging() const { return dragging_; }

  Vector2 normalizedPosition() const;
  void SetNormalizedPosition(Vector2 p);
  float horizontalNormalizedPosition() const { return normalizedPosition().x; }
  float verticalNormalizedPosition() const { return normalizedPosition().y; }
  void SetHorizontalNormalizedPosition(float v);
  void SetVerticalNormalizedPosition(float v);

  // The content's and the viewport's rects in the viewport's space.
  Rect ContentBounds() const;
  Rect ViewBounds() const;
  // How far the content must move (in the viewport's space) to be back within bounds.
  Vector2 Overshoot() const;

  void OnInitializePotentialDrag(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  bool LocalCursor(const PointerEventData& e, Vector2& local) const;
  void MoveContentTo(Vector2 anchored);

  NodeRef<RectTransform> content_, viewport_;
  Vector2 velocity_{};
  bool dragging_ = false;
  Vector2 dragStartCursor_{}, dragStartContent_{};
  Vector2 previousPosition_{};
  bool hasPrevious_ = false;
  Vector2 lastNormalized_{-1, -1};
};

}  // namespace platform
