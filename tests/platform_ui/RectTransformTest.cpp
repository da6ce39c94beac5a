/*
 * Checks how anchors, pivot, size delta and anchored position turn into a rect, a local position
 * and world corners. Nodes are built with the fixture's Node helper, mostly under a 1000×500
 * parent, and then the parent, the screen or the canvas mode is changed to see what follows. Rects
 * and local positions are read directly after a change, whereas screen and canvas settings need a
 * frame before they show. The expected values are written as sums, so each one shows the anchor
 * point and the offsets it is made of.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/RectTransform.h"

using namespace platform;

namespace {

class RectLayout : public testing_support::UiTest {
 protected:
  // Centred on the canvas with its pivot in the middle, so its edges lie at ±500 and ±250 in its
  // own space.
  RectTransform* Parent() { return Node("parent", root, {0, 0}, {1000, 500}); }
};

void ExpectNear(Vector2 a, Vector2 b) {
  EXPECT_NEAR(a.x, b.x, 1e-3f);
  EXPECT_NEAR(a.y, b.y, 1e-3f);
}

// The size field is the size delta, which is added to the span between the anchors; expectLocal is
// measured from the parent's pivot.
struct AnchorCase {
  const char* name;
  Vector2 anchorMin, anchorMax, pivot, pos, size;
  Vector2 expectSize, expectLocal;
};

TEST_F(RectLayout, AnchorsPivotAndSizeGiveTheRectAndPosition) {
  RectTransform* parent = Parent();  // 1000×500, pivot in the middle
  // Size is anchor span times parent size plus the delta: for the margins case 1000 - 20 = 980 and
  // 500 - 40 = 460. The local position is the anchor point plus the offset, less the parent's
  // pivot: for the lower-left case 0 + 10 - 500 = -490 and 0 + 20 - 250 = -230. Where the anchors
  // span an axis, the node's pivot picks the point between them, so the top bar with pivot x of
  // 0.5 sits at x 0.
  const AnchorCase cases[] = {
      {"centred", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 50}, {100, 50}, {0, 0}},
      {"lower-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {100, 50}, {-490, -230}},
      {"stretched with margins",
       {0, 0},
       {1, 1},
       {.5f, .5f},
       {0, 0},
       {-20, -40},
       {980, 460},
       {0, 0}},
      {"upper-right, pivot there",
       {1, 1},
       {1, 1},
       {1, 1},
       {-10, -10},
       {100, 100},
       {100, 100},
       {490, 240}},
      {"top bar", {0, 1}, {1, 1}, {.5f, 1}, {0, 0}, {0, 80}, {1000, 80}, {0, 250}},
      {"stretched, off-centre pivot",
       {0, 0},
       {1, 1},
       {0, 0},
       {5, 5},
       {0, 0},
       {1000, 500},
       {-495, -245}},
  };
  for (const auto& c : cases) {
    // ExpectNear reports its own position in the source, so the trace is what tells which case
    // failed.
    SCOPED_TRACE(c.name);
    RectTransform* rt = Node(c.name, parent, c.pos, c.size, c.anchorMin, c.anchorMax, c.pivot);
    ExpectNear(rt->rect().size(), c.expectSize);
    ExpectNear({rt->localPosition().x, rt->localPosition().y}, c.expectLocal);
    // The rect is in the node's own space with the pivot as origin, so its minimum is minus pivot
    // times size.
    ExpectNear(rt->rect().min(), {-c.pivot.x * c.expectSize.x, -c.pivot.y * c.expectSize.y});
    ExpectNear(rt->anchoredPosition(), c.pos);
  }
}

TEST_F(RectLayout, ResizingTheParentCarriesItsChildren) {
  RectTransform* parent = Parent();
  RectTransform* stretched = Node("fill", parent, {0, 0}, {-20, -20}, {0, 0}, {1, 1});
  RectTransform* corner = Node("corner", parent, {-10, -10}, {50, 50}, {1, 1}, {1, 1}, {1, 1});
  // Stretched inside a stretched node, so the new size has to pass down two levels.
  RectTransform* inner = Node("inner", stretched, {0, 0}, {0, 0}, {0, 0}, {1, 1});
  parent->SetSizeDelta({600, 300});
  ExpectNear(stretched->rect().size(), {580, 280});
  ExpectNear(inner->rect().size(), {580, 280});
  // The parent's upper-right corner moves to (300, 150), and the offset of -10 on both axes gives
  // (290, 140).
  ExpectNear({corner->localPosition().x, corner->localPosition().y}, {290, 140});
  ExpectNear(corner->anchoredPosition(), {-10, -10});
}

TEST_F(RectLayout, MovesThroughTheTransformBecomeTheAnchoredPosition) {
  RectTransform* parent = Parent();
  // Anchor and pivot are both at the upper left, so a zero offset puts the node on the parent's
  // corner.
  RectTransform* rt = Node("box", parent, {0, 0}, {100, 100}, {0, 1}, {0, 1}, {0, 1});
  Vector3 lp = rt->localPosition();  // (-500, 250)
  rt->SetLocalPosition(lp + Vector3{30, -40, 0});
  ExpectNear(rt->anchoredPosition(), {30, -40});
  // Nothing in the chain is scaled, so 5 world units are 5 units of anchored position.
  rt->SetPosition(rt->position() + Vector3{5, 0, 0});
  ExpectNear(rt->anchoredPosition(), {35, -40});
  parent->SetSizeDelta({800, 400});  // the anchored position holds against the new corner
  ExpectNear({rt->localPosition().x, rt->localPosition().y}, {-400 + 35, 200 - 40});
}

TEST_F(RectLayout, WorldCornersFollowTheParentChainAndReparenting) {
  // Overlay canvas: the screen's centre is (540, 960) in world units.
  RectTransform* parent = Parent();
  parent->SetAnchoredPosition({100, 0});
  parent->SetLocalScale({2, 2, 1});
  RectTransform* rt = Node("box", parent, {10, 0}, {50, 20});
  Vector3 c[4];
  rt->GetWorldCorners(c);
  // The parent's scale doubles both the child's offset and its half width: 640 + 2 × (10 - 25) =
  // 610.
  EXPECT_NEAR(c[0].x, 540 + 100 + 2 * (10 - 25), 1e-3f);
  EXPECT_NEAR(c[0].y, 960 - 20, 1e-3f);
  EXPECT_NEAR(c[2].x, 540 + 100 + 2 * (10 + 25), 1e-3f);
  EXPECT_NEAR(c[1].y, 960 + 20, 1e-3f);

  // Anchored and pivoted at the canvas's lower-left corner, so it covers (0, 0) to (200, 200) with
  // its centre at (100, 100).
  RectTransform* other = Node("other", root, {0, 0}, {200, 200}, {0, 0}, {0, 0}, {0, 0});
  rt->SetParent(other, false);  // keeps anchors, size and anchored position
  rt->GetWorldCorners(c);
  // The old parent's scale no longer applies: 100 + 10 - 25 = 85.
  EXPECT_NEAR(c[0].x, 0 + 100 + 10 - 25, 1e-3f);
  EXPECT_NEAR(c[0].y, 100 - 10, 1e-3f);
}

TEST_F(RectLayout, OverlayCanvasScalesToTheScreen) {
  RectTransform* box = Node("box", root, {0, 0}, {200, 100});
  Vector3 c[4];
  box->GetWorldCorners(c);
  EXPECT_NEAR(c[0].x, 440, 1e-3f);
  EXPECT_NEAR(c[2].y, 1010, 1e-3f);

  // Half the reference size in both directions: the scale factor drops to 0.5 and world corners
  // halve, 440 to 220 and 1010 to 505.
  Screen::SetSize(540, 960);
  Frames(1);
  ExpectNear(root->rect().size(), {1080, 1920});  // still reference pixels
  EXPECT_NEAR(canvas->scaleFactor(), 0.5f, 1e-5f);
  box->GetWorldCorners(c);
  EXPECT_NEAR(c[0].x, 220, 1e-3f);
  EXPECT_NEAR(c[2].y, 505, 1e-3f);
  ExpectNear(RectTransformUtility::ScreenCenter(box), {270, 480});

  Screen::SetSize(1080, 2400);  // taller phone, width decides
  Frames(1);
  ExpectNear(root->rect().size(), {1080, 2400});
  // With height deciding, the factor is 2400 / 1920 = 1.25.
  canvas->matchWidthOrHeight = 1;
  Frames(1);
  EXPECT_NEAR(canvas->scaleFactor(), 1.25f, 1e-4f);
}

TEST_F(RectLayout, CameraCanvasMapsScreenPointsThroughTheCamera) {
  auto* camObj = GameObject::Create("UICamera");
  auto* cam = camObj->AddComponent<Camera>();
  cam->orthographic = true;
  // An orthographic size is half the view's height, so 5 gives 10 world units from bottom to top.
  cam->orthographicSize = 5;
  canvas->renderMode = RenderMode::ScreenSpaceCamera;
  canvas->SetWorldCamera(cam);
  canvas->planeDistance = 10;
  Frames(1);
  EXPECT_EQ(canvas->eventCamera(), cam);
  // 1920 reference pixels span the camera's 10 world units.
  EXPECT_NEAR(root->lossyScale().x, 10.f / 1920, 1e-6f);
  EXPECT_NEAR(root->position().z, 10, 1e-4f);

  RectTransform* box = Node("box", root, {270, 0}, {100, 100});
  Vector2 screen = RectTransformUtility::ScreenCenter(box);
  ExpectNear(screen, {540 + 270, 960});
  Vector2 local;
  // The point is 20 right of and 30 below the box's screen centre at (810, 960). One screen pixel
  // is one reference pixel at this screen size, so the local result has the same numbers.
  ASSERT_TRUE(
      RectTransformUtility::ScreenPointToLocalPointInRectangle(box, {540 + 290, 930}, cam, local));
  ExpectNear(local, {20, -30});
  // The screen's centre is 270 left of the box's centre, well beyond its half width of 50.
  EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(box, {540, 960}, cam));
}

TEST_F(RectLayout, InsetFromParentEdge) {
  RectTransform* parent = Parent();
  RectTransform* rt = Node("bar", parent, {0, 0}, {100, 100});
  // Each call fixes one axis only; the checks below show that the second leaves the first one's
  // inset and height in place.
  rt->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 10, 40);
  rt->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, 20, 300);
  Vector3 c[4];
  rt->GetLocalCorners(c);
  // Measured in the parent's space, so the anchors and pivot that the inset calls leave behind do
  // not matter.
  Vector3 upperLeft = parent->InverseTransformPoint(rt->TransformPoint(c[1]));
  EXPECT_NEAR(upperLeft.x, -500 + 20, 1e-3f);
  EXPECT_NEAR(upperLeft.y, 250 - 10, 1e-3f);
  ExpectNear(rt->rect().size(), {300, 40});
}

}  // namespace
