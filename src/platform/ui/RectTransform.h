// The transform of every UI element: a rectangle placed in its parent's rectangle by anchors
// (fractions of the parent's size), a pivot (the fraction of its own rectangle that sits on
// its position), an anchored position (the pivot's offset from the anchor reference point)
// and a size delta (its size beyond the anchors' span). Sizes are reference pixels of the
// canvas (a portrait phone, 1080×1920, unless the canvas says otherwise).
//
//   size       = parentSize × (anchorMax − anchorMin) + sizeDelta
//   rect       = (−pivot × size, size) in its own local space
//   localPos   = lerp(anchorMin point, anchorMax point, pivot) in the parent's rect + anchored
//
// The anchored position is the truth and the Transform's local position follows it: every
// setter re-applies this node and its descendants. Moving the object through the Transform
// (a tween, SetPosition) is picked up as a change of the anchored position the next time the
// rect is read. After SetParent(p, false) the local position catches up when the rect is next
// read or at the canvas' layout pass (each frame, in LateUpdate).
#pragma once

#include "platform/engine/Transform.h"
#include "platform/ui/Rect.h"

namespace platform {

class RectTransform : public Transform {
 public:
  enum class Axis { Horizontal, Vertical };
  enum class Edge { Left, Right, Top, Bottom };

  RectTransform() = default;
  RectTransform(const RectTransform&) = default;

  Vector2 anchorMin() const { return anchorMin_; }
  Vector2 anchorMax() const { return anchorMax_; }
  Vector2 pivot() const { return pivot_; }
  Vector2 anchoredPosition() const;
  Vector2 sizeDelta() const { return sizeDelta_; }
  void SetAnchorMin(Vector2 v);
  void SetAnchorMax(Vector2 v);
  void SetAnchors(Vector2 min, Vector2 max);
  void SetPivot(Vector2 v);
  void SetAnchoredPosition(Vector2 v);
  void SetSizeDelta(Vector2 v);
  // The lower-left and upper-right corners' offsets from their anchors.
  Vector2 offsetMin() const;
  Vector2 offsetMax() const;
  void SetOffsetMin(Vector2 v);
  void SetOffsetMax(Vector2 v);

  Rect rect() const;
  // Keeps the anchors and sets the size along one axis.
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  // Anchors to one edge of the parent, `inset` from it, with the given size along that axis.
  void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

  // Corners in the order lower-left, upper-left, upper-right, lower-right.
  void GetLocalCorners(Vector3 corners[4]) const;
  void GetWorldCorners(Vector3 corners[4]) const;

  // Brings the local positions of the UI chain from the topmost RectTransform down to `t`
  // up to date (for readers going through the Transform after a reparenting).
  static void UpdateChain(Transform* t);
  // Re-applies this node and every RectTransform below it.
  void ForceUpdate();

 protected:
  void OnEnable() override;

 private:
  Rect ParentRect() const;
  Vector2 AnchorReference() const;
  void Adopt() const;
  void Apply();
  void ApplyChildren();
  void Changed(bool sizeChanged);

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 sizeDelta_{100, 100};
  // The anchored position and what was last written to the Transform, so moves made through
  // the Transform can be told apart from layout changes.
  mutable Vector2 anchored_{};
  mutable Vector3 written_{};
  mutable Vector2 writtenRef_{};
  mutable const Transform* writtenParent_ = nullptr;
  mutable bool synced_ = false;
};

// The node's RectTransform, turning its Transform into one when it is not yet.
RectTransform* EnsureRectTransform(GameObject& obj);

}  // namespace platform
