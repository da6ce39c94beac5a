/*
 * Lays out a rectangle inside its parent's rectangle and keeps the Transform's local position in
 * step with it. Setters first call Adopt, which turns a move made through the Transform into a new
 * anchored position, then change a layout value and call Changed, which writes the position back
 * through Apply and, when the size or pivot may differ, does the same down the subtree. The
 * written_ fields remember the last position, reference point and parent, and comparing against
 * them tells an outside move from a layout change. Sizes are not cached: rect() works them out
 * through the parents on each call.
 */
#include "platform/ui/RectTransform.h"

#include <vector>

#include "platform/engine/GameObject.h"

namespace platform {
namespace {
Vector2 XY(const Vector3& v) {
  return {v.x, v.y};
}
Vector2 Mul(Vector2 a, Vector2 b) {
  return {a.x * b.x, a.y * b.y};
}
}  // namespace

RectTransform* EnsureRectTransform(GameObject& obj) {
  return obj.UseTransform<RectTransform>();
}

// Without a RectTransform parent this is an empty rect at the origin, so the size is just
// sizeDelta_ and the anchor reference is (0, 0).
Rect RectTransform::ParentRect() const {
  auto* p = dynamic_cast<const RectTransform*>(parent());
  return p ? p->rect() : Rect{};
}

// With a parent 400 wide, anchors 0 to 1, sizeDelta -20 and pivot 0.5, the width is 400 * 1 - 20 =
// 380 and x is -190.
Rect RectTransform::rect() const {
  Vector2 ps = ParentRect().size();
  Vector2 size = Mul(ps, anchorMax_ - anchorMin_) + sizeDelta_;
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vector2 RectTransform::AnchorReference() const {
  Rect pr = ParentRect();
  Vector2 lo = pr.min() + Mul(pr.size(), anchorMin_);
  Vector2 hi = pr.min() + Mul(pr.size(), anchorMax_);
  return lo + Mul(hi - lo, pivot_);
}

// Const because getters need it too; it touches only the mutable fields. The first call takes the
// current local position as it stands and derives the anchored position from it.
void RectTransform::Adopt() const {
  Vector3 lp = localPosition();
  const Transform* parentNow = parent();
  if (!synced_) {
    writtenRef_ = AnchorReference();
    anchored_ = XY(lp) - writtenRef_;
  } else if (lp != written_) {
    // Moved through the Transform: relative to the frame it was last laid out in, unless it
    // has changed parent since (then the move was made in the new parent's frame).
    if (parentNow != writtenParent_) writtenRef_ = AnchorReference();
    anchored_ = XY(lp) - writtenRef_;
  } else {
    // The position is still the one last written, so anchored_ stays valid even if the parent was
    // resized; Apply then moves the node to the new reference.
    return;
  }
  written_ = lp;
  writtenParent_ = parentNow;
  synced_ = true;
}

// Adopt must come first, or the write below would overwrite a move made through the Transform.
// Only x and y are laid out; z is kept.
void RectTransform::Apply() {
  Adopt();
  Vector2 ref = AnchorReference();
  Vector3 lp = localPosition();
  lp.x = ref.x + anchored_.x;
  lp.y = ref.y + anchored_.y;
  SetLocalPosition(lp);
  written_ = lp;
  writtenRef_ = ref;
  writtenParent_ = parent();
}

// Parents are applied before their children. A child without a RectTransform ends the descent on
// its branch.
void RectTransform::ApplyChildren() {
  GameObject* go = gameObject();
  if (!go) return;
  auto& children = go->children();
  for (size_t i = 0; i < children.size(); ++i) {
    if (auto* rt = dynamic_cast<RectTransform*>(children[i]->transform())) {
      rt->Apply();
      rt->ApplyChildren();
    }
  }
}

// Children depend on this node's size and pivot but not on its position, so a pure move stops
// here.
void RectTransform::Changed(bool sizeChanged) {
  Apply();
  if (sizeChanged) ApplyChildren();
}

void RectTransform::ForceUpdate() {
  Changed(true);
}

void RectTransform::UpdateChain(Transform* t) {
  // Top-down, so each node reads its parent's fresh rect and position.
  RectTransform* chain[64];
  int n = 0;
  for (Transform* p = t; p && n < 64; p = p->parent())
    if (auto* rt = dynamic_cast<RectTransform*>(p)) chain[n++] = rt;
  while (n-- > 0) chain[n]->Apply();
}

void RectTransform::OnEnable() {
  Apply();
}

Vector2 RectTransform::anchoredPosition() const {
  Adopt();
  return anchored_;
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
  Adopt();
  // An equal value still has to be applied when the reference point has moved, for example after
  // the parent was resized.
  if (v == anchored_ && localPosition() == written_ && AnchorReference() == writtenRef_) return;
  anchored_ = v;
  Changed(false);
}

void RectTransform::SetSizeDelta(Vector2 v) {
  Adopt();
  if (v == sizeDelta_) return;
  sizeDelta_ = v;
  Changed(true);
}

// Adopt runs before the anchors change because a first sync measures anchored_ against the
// reference they give. The anchored position is then kept, so the node moves with its anchors.
void RectTransform::SetAnchorMin(Vector2 v) {
  Adopt();
  if (v == anchorMin_) return;
  anchorMin_ = v;
  Changed(true);
}

void RectTransform::SetAnchorMax(Vector2 v) {
  Adopt();
  if (v == anchorMax_) return;
  anchorMax_ = v;
  Changed(true);
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
  Adopt();
  if (min == anchorMin_ && max == anchorMax_) return;
  anchorMin_ = min;
  anchorMax_ = max;
  Changed(true);
}

void RectTransform::SetPivot(Vector2 v) {
  Adopt();
  if (v == pivot_) return;
  pivot_ = v;
  Changed(true);
}

Vector2 RectTransform::offsetMin() const {
  return anchoredPosition() - Mul(sizeDelta_, pivot_);
}

Vector2 RectTransform::offsetMax() const {
  return anchoredPosition() + Mul(sizeDelta_, Vector2{1, 1} - pivot_);
}

// Moves the lower-left corner and leaves offsetMax alone. With sizeDelta 100, pivot 0.5 and
// anchored 10 the offsets are -40 and 60; setting -20 gives d = 20, sizeDelta 80 and anchored 20,
// hence offsets -20 and 60.
void RectTransform::SetOffsetMin(Vector2 v) {
  Vector2 d = v - offsetMin();
  sizeDelta_ = sizeDelta_ - d;
  anchored_ = anchored_ + Mul(d, Vector2{1, 1} - pivot_);
  Changed(true);
}

void RectTransform::SetOffsetMax(Vector2 v) {
  Vector2 d = v - offsetMax();
  sizeDelta_ = sizeDelta_ + d;
  anchored_ = anchored_ + Mul(d, pivot_);
  Changed(true);
}

// Solves the size formula of rect() for sizeDelta: a size of 300 in a parent 400 wide with anchors
// 0 to 1 needs -100.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  Vector2 ps = ParentRect().size();
  Vector2 sd = sizeDelta_;
  if (axis == Axis::Horizontal)
    sd.x = size - ps.x * (anchorMax_.x - anchorMin_.x);
  else
    sd.y = size - ps.y * (anchorMax_.y - anchorMin_.y);
  SetSizeDelta(sd);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
  Adopt();
  const bool horizontal = edge == Edge::Left || edge == Edge::Right;
  const bool far = edge == Edge::Right || edge == Edge::Top;
  const float anchor = far ? 1.f : 0.f;
  Vector2 amin = anchorMin_, amax = anchorMax_, sd = sizeDelta_, ap = anchored_;
  if (horizontal) {
    amin.x = amax.x = anchor;
    sd.x = size;
    // The anchored position locates the pivot, not the edge. For inset 10, size 100 and pivot 0.5
    // it is 60 from the left edge and -60 from the right one.
    ap.x = far ? -inset - size * (1 - pivot_.x) : inset + size * pivot_.x;
  } else {
    amin.y = amax.y = anchor;
    sd.y = size;
    ap.y = far ? -inset - size * (1 - pivot_.y) : inset + size * pivot_.y;
  }
  anchorMin_ = amin;
  anchorMax_ = amax;
  sizeDelta_ = sd;
  anchored_ = ap;
  Changed(true);
}

void RectTransform::GetLocalCorners(Vector3 c[4]) const {
  Rect r = rect();
  c[0] = {r.xMin(), r.yMin(), 0};
  c[1] = {r.xMin(), r.yMax(), 0};
  c[2] = {r.xMax(), r.yMax(), 0};
  c[3] = {r.xMax(), r.yMin(), 0};
}

void RectTransform::GetWorldCorners(Vector3 c[4]) const {
  UpdateChain(const_cast<RectTransform*>(this));
  GetLocalCorners(c);
  for (int i = 0; i < 4; ++i) c[i] = TransformPoint(c[i]);
}

}  // namespace platform
