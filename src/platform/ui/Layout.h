// Automatic layout. Layout groups place their active children (those without a LayoutElement
// that ignores layout); a ContentSizeFitter sizes its own rect to what it holds. The canvas
// runs the pass once per frame (LateUpdate): first sizes bottom-up (fitters), then places
// top-down (groups); `UiLayout::Rebuild` runs it on demand.
//
// A group takes over its children's anchors (upper-left) and positions; their sizes too when
// it controls them (childControlWidth / Height, and always for the grid's cells). Children
// are measured by their LayoutElement's preferred size, else a nested group's content size,
// else a label's preferred size, else their current rect.
#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace platform {

struct RectOffset {
  float left = 0, right = 0, top = 0, bottom = 0;
  float horizontal() const { return left + right; }
  float vertical() const { return top + bottom; }
};

class LayoutGroup : public Component {
 public:
  LayoutGroup() { SetReceivesFrameHooks(false); }
  LayoutGroup(const LayoutGroup&) = default;

  RectOffset padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  // Places the children now.
  virtual void Arrange() = 0;
  // The size the content needs, padding included.
  virtual Vector2 PreferredSize() const = 0;

  RectTransform* rectTransform() const;
  // The children it lays out, in order.
  void LayoutChildren(std::vector<RectTransform*>& out) const;

 protected:
  void Awake() override;
  // Puts a child's upper-left corner at (x, y) below and right of this rect's upper-left.
  void Place(RectTransform* child, float x, float y, float w, float h, bool setWidth,
             bool setHeight) const;
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;
  bool childControlWidth = false;
  bool childControlHeight = false;
  bool childForceExpandWidth = false;
  bool childForceExpandHeight = false;
  void Arrange() override;
  Vector2 PreferredSize() const override;

 protected:
  explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

 private:
  bool vertical_;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

class GridLayoutGroup : public LayoutGroup {
 public:
  enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
  enum class Axis { Horizontal, Vertical };  // the direction cells fill first
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

  Vector2 cellSize{100, 100};
  Vector2 spacing{0, 0};
  Corner startCorner = Corner::UpperLeft;
  Axis startAxis = Axis::Horizontal;
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;

  void Arrange() override;
  Vector2 PreferredSize() const override;
  // Columns and rows for `count` children in the current rect.
  void GridShape(int count, int& columns, int& rows) const;
};

class LayoutElement : public Component {
 public:
  LayoutElement() { SetReceivesFrameHooks(false); }
  LayoutElement(const LayoutElement&) = default;
  bool ignoreLayout = false;
  float preferredWidth = -1;  // < 0: not set
  float preferredHeight = -1;
};

class ContentSizeFitter : public Component {
 public:
  enum class FitMode { Unconstrained, PreferredSize };
  ContentSizeFitter() { SetReceivesFrameHooks(false); }
  ContentSizeFitter(const ContentSizeFitter&) = default;
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;
};

class UiLayout {
 public:
  // Fits then arranges the tree below (and including) `root`.
  static void Rebuild(RectTransform* root);
  // What a node asks for: see the header comment.
  static Vector2 PreferredSize(const RectTransform* rt);
};

}  // namespace platform
