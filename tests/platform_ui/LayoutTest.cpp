/*
 * Checks where layout groups place their children and how a size fitter resizes its own node. A
 * case builds a small tree of nodes with known sizes, sets up a group and lets a frame run or asks
 * for a rebuild, since new settings show in the rectangles after a layout pass. Results are
 * compared as the upper-left corner and size of a child in the container's coordinates, with y
 * pointing up, so lower rows have smaller y.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Text.h"

using namespace platform;

namespace {

class UiLayoutTest : public testing_support::UiTest {
 protected:
  // The upper-left corner of `rt` in the coordinates of `space`.
  static Vector2 UpperLeft(RectTransform* rt, RectTransform* space) {
    // Corner 1 is the upper-left one. It goes through world space, so the result does not depend
    // on the anchors or pivot of either node.
    Vector3 c[4];
    rt->GetLocalCorners(c);
    Vector3 p = space->InverseTransformPoint(rt->TransformPoint(c[1]));
    return {p.x, p.y};
  }
  static void ExpectAt(RectTransform* rt, RectTransform* space, Vector2 ul, Vector2 size) {
    // Names the node in a failure message, as the checks below are shared by many calls.
    SCOPED_TRACE(rt->name());
    Vector2 p = UpperLeft(rt, space);
    EXPECT_NEAR(p.x, ul.x, 1e-3f);
    EXPECT_NEAR(p.y, ul.y, 1e-3f);
    EXPECT_NEAR(rt->rect().width, size.x, 1e-3f);
    EXPECT_NEAR(rt->rect().height, size.y, 1e-3f);
  }
};

TEST_F(UiLayoutTest, VerticalGroupStacksActiveChildrenWithPaddingSpacingAndAlignment) {
  RectTransform* box = Node("box", root, {0, 0}, {400, 600});  // x -200..200, y 300..-300
  auto* v = box->gameObject()->AddComponent<VerticalLayoutGroup>();
  // The order is left, right, top, bottom, as the sums below show: 20 off the right edge, 30 off
  // the top, and 30 and 70 in total per axis.
  v->padding = {10, 20, 30, 40};
  v->spacing = 5;
  v->childAlignment = TextAnchor::MiddleRight;
  // The odd start position shows that the group overwrites it.
  RectTransform* a = Node("a", box, {123, 45}, {100, 50});
  RectTransform* hidden = Node("hidden", box, {0, 0}, {100, 70});
  // An inactive child takes no room and no spacing, otherwise the content would be taller than
  // 135.
  hidden->gameObject()->SetActive(false);
  RectTransform* b = Node("b", box, {0, 0}, {200, 80});
  RectTransform* floating = Node("floating", box, {7, 7}, {10, 10});
  floating->gameObject()->AddComponent<LayoutElement>()->ignoreLayout = true;
  Frames(1);
  // Content 50 + 5 + 80 = 135 tall, in 600 - 70 = 530: starts (530 - 135) / 2 below the padding.
  float top = 300 - 30 - (530 - 135) / 2.f;
  // The right edge is at 200 - 20 = 180, so this child starts at x = 80 and the wider one at -20.
  // The top works out at 72.5.
  ExpectAt(a, box, {200 - 20 - 100, top}, {100, 50});
  ExpectAt(b, box, {200 - 20 - 200, top - 55}, {200, 80});
  EXPECT_EQ(floating->anchoredPosition(), Vector2(7, 7));
  Vector2 pref = v->PreferredSize();
  // The width comes from the widest child, 200, plus the left and right padding.
  EXPECT_NEAR(pref.x, 200 + 30, 1e-3f);
  EXPECT_NEAR(pref.y, 135 + 70, 1e-3f);
}

TEST_F(UiLayoutTest, HorizontalGroupControlsAndExpandsSizes) {
  RectTransform* bar = Node("bar", root, {0, 0}, {600, 100});
  auto* h = bar->gameObject()->AddComponent<HorizontalLayoutGroup>();
  h->spacing = 10;
  // With control on, the preferred widths of 100 and 200 count and the 10 by 10 node sizes are
  // ignored.
  h->childControlWidth = h->childControlHeight = true;
  h->childForceExpandWidth = h->childForceExpandHeight = true;
  RectTransform* a = Node("a", bar, {0, 0}, {10, 10});
  a->gameObject()->AddComponent<LayoutElement>()->preferredWidth = 100;
  RectTransform* b = Node("b", bar, {0, 0}, {10, 10});
  b->gameObject()->AddComponent<LayoutElement>()->preferredWidth = 200;
  // Lays out at once, without waiting for a frame.
  UiLayout::Rebuild(bar);
  // 600 - 300 - 10 = 290 spare, 145 each.
  ExpectAt(a, bar, {-300, 50}, {245, 100});
  // Starts at -45 and is 200 + 145 = 345 wide, so it ends exactly at the bar's right edge, 300.
  ExpectAt(b, bar, {-300 + 245 + 10, 50}, {345, 100});
}

TEST_F(UiLayoutTest, GridFillsCellsByConstraintAndCorner) {
  RectTransform* grid = Node("grid", root, {0, 0}, {500, 500});  // upper-left (-250, 250)
  auto* g = grid->gameObject()->AddComponent<GridLayoutGroup>();
  g->cellSize = {100, 50};
  g->spacing = {10, 20};
  g->padding = {5, 0, 15, 0};
  g->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  g->constraintCount = 3;
  RectTransform* cells[5];
  // The size of 1 by 1 is a placeholder that cellSize replaces.
  for (int i = 0; i < 5; ++i) cells[i] = Node("c" + std::to_string(i), grid, {0, 0}, {1, 1});
  Frames(1);
  // The padding moves the first cell from (-250, 250) to (-245, 235). A column step is 100 + 10
  // and a row step 50 + 20, so the fourth cell starts the second row 70 lower.
  ExpectAt(cells[0], grid, {-245, 235}, {100, 50});
  ExpectAt(cells[2], grid, {-245 + 220, 235}, {100, 50});
  ExpectAt(cells[3], grid, {-245, 235 - 70}, {100, 50});
  EXPECT_NEAR(g->PreferredSize().y, 15 + 50 + 20 + 50, 1e-3f);

  g->startCorner = GridLayoutGroup::Corner::UpperRight;
  g->constraint = GridLayoutGroup::Constraint::Flexible;  // 500 - 5 fits 4 columns
  Frames(1);
  int cols, rows;
  // Four columns need 4 * 100 + 3 * 10 = 430 of the 495 available, and a fifth would need 540.
  // Five cells therefore take two rows.
  g->GridShape(5, cols, rows);
  EXPECT_EQ(cols, 4);
  EXPECT_EQ(rows, 2);
  // Filling starts at the right: the first cell goes to the fourth column, 3 * 110 = 330 along,
  // and the fifth cell lands right below it.
  ExpectAt(cells[0], grid, {-245 + 330, 235}, {100, 50});
  ExpectAt(cells[4], grid, {-245 + 330, 165}, {100, 50});
}

TEST_F(UiLayoutTest, ContentSizeFitterGrowsTheContentToItsRowsAndLabels) {
  RectTransform* content = Node("content", root, {0, 0}, {300, 0}, {0.5f, 1}, {0.5f, 1}, {0.5f, 1});
  content->gameObject()->AddComponent<VerticalLayoutGroup>()->spacing = 10;
  // The fitter takes its height from the group on the same node, so the content, created with
  // height 0, grows to fit its rows.
  content->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit =
      ContentSizeFitter::FitMode::PreferredSize;
  for (int i = 0; i < 4; ++i) Node("row" + std::to_string(i), content, {0, 0}, {300, 100});
  RectTransform* label = Node("label", root, {0, 0}, {200, 10});
  auto* text = label->gameObject()->AddComponent<Text>();
  text->SetFontSize(20);
  text->SetText("一二三四五六七八九十一二三四五");  // 15 glyphs of 20 at 200 wide: 2 lines
  auto* fit = label->gameObject()->AddComponent<ContentSizeFitter>();
  fit->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  Frames(1);
  EXPECT_NEAR(content->rect().height, 4 * 100 + 3 * 10, 1e-3f);
  EXPECT_NEAR(label->rect().height, 2 * 20 * 1.2f, 1e-3f);
  // Now the width follows the text too: 15 * 20 = 300 holds it on one line, so the height drops
  // from 48 to 24. The height has to be worked out from the new width, not the old 200.
  fit->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
  Frames(1);
  EXPECT_NEAR(label->rect().width, 300, 1e-3f);
  EXPECT_NEAR(label->rect().height, 20 * 1.2f, 1e-3f);
}

}  // namespace
