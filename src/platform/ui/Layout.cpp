/*
 * Sizes and places UI rects in two passes over a tree of active objects. Fit runs from the leaves
 * up, so a parent is measured after its children have their fitted sizes; Arrange runs from the
 * root down, so a nested group lays out inside the size its parent has just given it. Both rest on
 * UiLayout::PreferredSize, which recurses through groups, and on Place, which turns offsets from
 * the upper-left corner into anchored positions.
 */
#include "platform/ui/Layout.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/CachedCast.h"
#include "platform/engine/GameObject.h"

namespace platform {
namespace {

std::vector<RectTransform*>& Scratch(int depth) {
  // One list per nesting depth, kept between frames.
  static std::vector<std::vector<RectTransform*>> lists;
  if (static_cast<size_t>(depth) >= lists.size()) lists.resize(static_cast<size_t>(depth) + 1);
  return lists[static_cast<size_t>(depth)];
}
// Counts the group measurements and arrangements in progress. Each g_depth++ needs its --g_depth
// on every way out, which is why Arrange returns for a missing rect before the increment.
int g_depth = 0;

// The first enabled T in component order; a disabled one counts as absent, so switching off a
// group, fitter or element removes its effect.
template <class T>
T* Enabled(const GameObject* g) {
  for (auto& c : g->components())
    if (auto* t = CachedCast<T>(c.get()); t && t->enabled()) return t;
  return nullptr;
}

void Fit(RectTransform* rt) {
  GameObject* go = rt->gameObject();
  if (!go || !go->activeSelf()) return;
  for (auto& child : go->children())
    if (auto* crt = CachedCast<RectTransform>(child->transform())) Fit(crt);
  if (auto* fitter = Enabled<ContentSizeFitter>(go)) {
    // Width first: a wrapping label's height depends on it.
    if (fitter->horizontalFit == ContentSizeFitter::FitMode::PreferredSize)
      rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, UiLayout::PreferredSize(rt).x);
    if (fitter->verticalFit == ContentSizeFitter::FitMode::PreferredSize)
      rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, UiLayout::PreferredSize(rt).y);
  }
}

void Arrange(RectTransform* rt) {
  GameObject* go = rt->gameObject();
  if (!go || !go->activeSelf()) return;
  // The group goes before the recursion because child groups read the rects it sets.
  if (auto* group = Enabled<LayoutGroup>(go)) group->Arrange();
  for (auto& child : go->children())
    if (auto* crt = CachedCast<RectTransform>(child->transform())) Arrange(crt);
}

}  // namespace

// ---- UiLayout -------------------------------------------------------------------------------

void UiLayout::Rebuild(RectTransform* root) {
  if (!root) return;
  Fit(root);
  Arrange(root);
}

Vector2 UiLayout::PreferredSize(const RectTransform* rt) {
  const GameObject* go = rt->gameObject();
  // The current size is the fallback for objects with neither group nor text. A group wins over a
  // text, and an enabled LayoutElement then overrides each axis separately, with a negative value
  // meaning unset: a 120 x 30 text with preferredWidth 80 and preferredHeight -1 gives 80 x 30.
  Vector2 size = rt->rect().size();
  if (!go) return size;
  if (auto* group = Enabled<LayoutGroup>(go)) {
    size = group->PreferredSize();
  } else if (auto* text = Enabled<Text>(go)) {
    size = {text->preferredWidth(), text->preferredHeight()};
  }
  if (auto* e = Enabled<LayoutElement>(go)) {
    if (e->preferredWidth >= 0) size.x = e->preferredWidth;
    if (e->preferredHeight >= 0) size.y = e->preferredHeight;
  }
  return size;
}

// ---- LayoutGroup ----------------------------------------------------------------------------

void LayoutGroup::Awake() {
  EnsureRectTransform(*gameObject());
}

RectTransform* LayoutGroup::rectTransform() const {
  return gameObject() ? dynamic_cast<RectTransform*>(gameObject()->transform()) : nullptr;
}

// Collects direct children only, in their order, which becomes the layout order. The ignoreLayout
// flag counts only while its LayoutElement is enabled.
void LayoutGroup::LayoutChildren(std::vector<RectTransform*>& out) const {
  out.clear();
  if (!gameObject()) return;
  for (auto& child : gameObject()->children()) {
    if (!child->activeSelf()) continue;
    auto* rt = dynamic_cast<RectTransform*>(child->transform());
    if (!rt) continue;
    if (auto* e = Enabled<LayoutElement>(child.get()); e && e->ignoreLayout) continue;
    out.push_back(rt);
  }
}

void LayoutGroup::Place(RectTransform* child, float x, float y, float w, float h, bool setWidth,
                        bool setHeight) const {
  // Anchored to this rect's upper-left corner; positions are measured from it.
  child->SetAnchors({0, 1}, {0, 1});
  Vector2 sd = child->sizeDelta();
  if (setWidth) sd.x = w;
  if (setHeight) sd.y = h;
  child->SetSizeDelta(sd);
  Vector2 pivot = child->pivot();
  // Anchored positions locate the pivot and y grows upwards, so the downward offset is negated.
  // For x 10, y 20, a 100 x 40 child and a centred pivot this gives (60, -40).
  child->SetAnchoredPosition({x + sd.x * pivot.x, -y - sd.y * (1 - pivot.y)});
}

// ---- Horizontal / vertical ------------------------------------------------------------------

Vector2 HorizontalOrVerticalLayoutGroup::PreferredSize() const {
  auto& kids = Scratch(g_depth++);
  LayoutChildren(kids);
  // Sizes add up along the axis, while the largest one counts across it. Three 100 x 40 children
  // in a column with spacing 10 and padding 5 on each side ask for 110 x 150.
  float along = 0, across = 0;
  for (size_t i = 0; i < kids.size(); ++i) {
    Vector2 s = UiLayout::PreferredSize(kids[i]);
    Vector2 cur = kids[i]->rect().size();
    float w = childControlWidth ? s.x : cur.x;
    float h = childControlHeight ? s.y : cur.y;
    along += vertical_ ? h : w;
    across = std::max(across, vertical_ ? w : h);
  }
  if (kids.size() > 1) along += spacing * static_cast<float>(kids.size() - 1);
  --g_depth;
  return vertical_ ? Vector2{across + padding.horizontal(), along + padding.vertical()}
                   : Vector2{along + padding.horizontal(), across + padding.vertical()};
}

void HorizontalOrVerticalLayoutGroup::Arrange() {
  RectTransform* self = rectTransform();
  if (!self) return;
  auto& kids = Scratch(g_depth++);
  LayoutChildren(kids);
  const Rect own = self->rect();
  const float innerW = own.width - padding.horizontal();
  const float innerH = own.height - padding.vertical();
  const float innerAlong = vertical_ ? innerH : innerW;
  const float innerAcross = vertical_ ? innerW : innerH;
  const bool controlAlong = vertical_ ? childControlHeight : childControlWidth;
  const bool controlAcross = vertical_ ? childControlWidth : childControlHeight;
  const bool expandAlong = vertical_ ? childForceExpandHeight : childForceExpandWidth;
  const bool expandAcross = vertical_ ? childForceExpandWidth : childForceExpandHeight;

  // Sizes along the axis, with any room left shared out when expanding controlled sizes.
  float total = 0;
  const size_t n = kids.size();
  // One child's size along or across the axis: the preferred size where the group controls that
  // dimension, otherwise the size it has now.
  auto sizeOf = [&](RectTransform* rt, bool alongAxis) {
    Vector2 pref = UiLayout::PreferredSize(rt);
    Vector2 cur = rt->rect().size();
    bool control = alongAxis ? controlAlong : controlAcross;
    bool x = vertical_ ? !alongAxis : alongAxis;
    return control ? (x ? pref.x : pref.y) : (x ? cur.x : cur.y);
  };
  for (size_t i = 0; i < n; ++i) total += sizeOf(kids[i], true);
  if (n > 1) total += spacing * static_cast<float>(n - 1);
  // Room is shared out only where the group also controls the size, since Place wouldn't apply it
  // otherwise. With 320 inside, two children of 100 and spacing 20, total is 220 and each child
  // gets 50 more. Children that need too much room are not shrunk.
  float extra = 0;
  if (expandAlong && controlAlong && n > 0 && total < innerAlong)
    extra = (innerAlong - total) / static_cast<float>(n);
  const float used = total + extra * static_cast<float>(n);
  const float alignAlong =
      vertical_ ? AnchorFractionFromTop(childAlignment) : AnchorFractionX(childAlignment);
  const float alignAcross =
      vertical_ ? AnchorFractionX(childAlignment) : AnchorFractionFromTop(childAlignment);
  // Alignment moves the whole run by its share of the room left: 300 inside, 200 used and a
  // fraction of 0.5 start it 50 after the padding. Once extra has filled the room, nothing is left
  // to shift; when the run is too long the difference is negative, and a centred run sticks out
  // equally at both ends.
  float pos = (vertical_ ? padding.top : padding.left) + (innerAlong - used) * alignAlong;
  for (size_t i = 0; i < n; ++i) {
    RectTransform* rt = kids[i];
    float a = sizeOf(rt, true) + extra;
    float c = sizeOf(rt, false);
    if (expandAcross && controlAcross) c = innerAcross;
    float offAcross = (vertical_ ? padding.left : padding.top) + (innerAcross - c) * alignAcross;
    if (vertical_)
      Place(rt, offAcross, pos, c, a, controlAcross, controlAlong);
    else
      Place(rt, pos, offAcross, a, c, controlAlong, controlAcross);
    pos += a + spacing;
  }
  --g_depth;
}

// ---- Grid -----------------------------------------------------------------------------------

void GridLayoutGroup::GridShape(int count, int& columns, int& rows) const {
  columns = rows = 0;
  if (count <= 0) return;
  // Keeps a zero or negative constraintCount from becoming a zero divisor.
  int k = std::max(1, constraintCount);
  switch (constraint) {
    case Constraint::FixedColumnCount:
      columns = k;
      // Rounds up, so 7 children in 3 columns take 3 rows.
      rows = (count + k - 1) / k;
      return;
    case Constraint::FixedRowCount:
      rows = k;
      columns = (count + k - 1) / k;
      return;
    case Constraint::Flexible: {
      RectTransform* self = rectTransform();
      float w = self ? self->rect().width - padding.horizontal() : 0;
      // n columns need n cells and n - 1 gaps, so n is at most (w + gap) / (cell + gap): 320 wide
      // with cells of 100 and gaps of 10 gives 330 / 110 = 3. The small addend keeps rounding
      // error from turning an exact 3 into 2, and a rect too narrow for one cell still gets one
      // column.
      columns = std::max(
          1, static_cast<int>(std::floor((w + spacing.x + 1e-3f) / (cellSize.x + spacing.x))));
      // Leaves no empty columns in the block, so alignment centres the cells in use; a fixed
      // column count does keep its empty ones.
      columns = std::min(columns, count);
      rows = (count + columns - 1) / columns;
      return;
    }
  }
}

Vector2 GridLayoutGroup::PreferredSize() const {
  auto& kids = Scratch(g_depth++);
  LayoutChildren(kids);
  int cols, rows;
  GridShape(static_cast<int>(kids.size()), cols, rows);
  --g_depth;
  auto span = [](int n, float cell, float gap) {
    // Zero cells must give 0, not minus one gap.
    return n > 0 ? static_cast<float>(n) * cell + static_cast<float>(n - 1) * gap : 0.f;
  };
  return {span(cols, cellSize.x, spacing.x) + padding.horizontal(),
          span(rows, cellSize.y, spacing.y) + padding.vertical()};
}

void GridLayoutGroup::Arrange() {
  RectTransform* self = rectTransform();
  if (!self) return;
  auto& kids = Scratch(g_depth++);
  LayoutChildren(kids);
  const int n = static_cast<int>(kids.size());
  int cols, rows;
  GridShape(n, cols, rows);
  const Rect own = self->rect();
  const float blockW = cols > 0 ? cols * cellSize.x + (cols - 1) * spacing.x : 0;
  const float blockH = rows > 0 ? rows * cellSize.y + (rows - 1) * spacing.y : 0;
  // The grid is aligned as one block, so a partly filled last line isn't centred by itself.
  const float startX =
      padding.left + (own.width - padding.horizontal() - blockW) * AnchorFractionX(childAlignment);
  const float startY = padding.top + (own.height - padding.vertical() - blockH) *
                                         AnchorFractionFromTop(childAlignment);
  const bool fromRight = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
  const bool fromBottom = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;
  for (int i = 0; i < n; ++i) {
    int col, row;
    // Horizontal fills row by row: with 3 columns, child 4 lands in column 1, row 1. Vertical
    // fills column by column.
    if (startAxis == Axis::Horizontal) {
      col = i % std::max(1, cols);
      row = i / std::max(1, cols);
    } else {
      row = i % std::max(1, rows);
      col = i / std::max(1, rows);
    }
    // Mirrors the index within the full grid: with 3 columns, 0 becomes 2, so a short last row
    // leaves its gap on the left.
    if (fromRight) col = cols - 1 - col;
    if (fromBottom) row = rows - 1 - row;
    // Each child takes the cell size on both axes, whatever size it prefers.
    Place(kids[static_cast<size_t>(i)], startX + col * (cellSize.x + spacing.x),
          startY + row * (cellSize.y + spacing.y), cellSize.x, cellSize.y, true, true);
  }
  --g_depth;
}

}  // namespace platform
