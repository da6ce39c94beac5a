// The stock panel motions.
#include <gtest/gtest.h>

#include "UiGameFixture.h"
#include "platform/ui/Canvas.h"
#include "ui/UIAnimation.h"

using namespace game;
using platform::GameObject;
using platform::Vector2;
using AT = UIAnimation::AnimationType;

namespace {

// Plays UIAnimation's panel motions on simulated time and checks where a panel starts, where it
// ends and when it is finished. Panel builds the object and sets its type, play mode and easing;
// tests may then change further settings before they call PlayAnimation. Panels in AutoPlay mode
// need no call, because becoming active starts them.
class UIAnimationTest : public ui_test::UiGameTest {
 protected:
  // A panel of the given size centred in a 1080×1920 layer, with its motion not yet played.
  UIAnimation* Panel(Vector2 size, AT type,
                     UIAnimation::AnimationPlayType play = UIAnimation::AnimationPlayType::Custom) {
    GameObject* go = GameObject::Create("panel", Layer(UILayer::MIDDLE_UI)->transform());
    // The object stays inactive while it is set up. An AutoPlay motion starts on activation, so it
    // must find its type and easing already in place.
    go->SetActive(false);
    auto* rt = platform::EnsureRectTransform(*go);
    rt->SetSizeDelta(size);
    auto* a = go->AddComponent<UIAnimation>();
    a->ChoseAnimationType = type;
    a->PlayType = play;
    a->TweenEase = platform::Ease::Linear;
    go->SetActive(true);
    return a;
  }
  static Vector2 Anchored(UIAnimation* a) {
    return dynamic_cast<platform::RectTransform*>(a->transform())->anchoredPosition();
  }
};

TEST_F(UIAnimationTest, PopInStartsAtItsScaleWaitsItsDelayThenGrows) {
  UIAnimation* a = Panel({400, 400}, AT::PopIn);
  a->Scala = 0.5f;
  a->Delay = 0.2f;
  a->PlayAnimation();
  EXPECT_FLOAT_EQ(a->transform()->localScale().x, 0.5f);
  Seconds(0.18f);
  EXPECT_FLOAT_EQ(a->transform()->localScale().x, 0.5f);
  // This is 0.48 s after the call and 0.28 s after the delay, so the scale is on its way from 0.5
  // to 1. The bounds are wide because time moves in whole frames.
  Seconds(0.3f);
  float mid = a->transform()->localScale().x;
  EXPECT_GT(mid, 0.6f);
  EXPECT_LT(mid, 0.95f);
  Seconds(0.3f);
  EXPECT_FLOAT_EQ(a->transform()->localScale().x, 1);
  EXPECT_FALSE(a->currentTween.IsActive());
}

TEST_F(UIAnimationTest, SlidesStartOrEndBeyondTheParentsEdge) {
  struct Case {
    AT type;
    bool outOfScreen;
    Vector2 start;  // where the panel is when the motion begins (entrances)
    Vector2 end;    // where it is at the end
  };
  // Beyond the screen, a panel 400 wide travels 680 / 2 + 400 = 740, and one 300 high 1620 / 2 +
  // 300 = 1110. Otherwise it travels its own size.
  const Case cases[] = {
      {AT::LeftIn, true, {-740, 0}, {0, 0}},    // |1080 − 400| / 2 + 400
      {AT::LeftIn, false, {-400, 0}, {0, 0}},   // its width alone
      {AT::RightIn, true, {740, 0}, {0, 0}},    //
      {AT::TopIn, true, {0, 300}, {0, 0}},      // the height alone, whatever the setting
      {AT::DownIn, false, {0, -300}, {0, 0}},   //
      {AT::LeftOut, true, {0, 0}, {-740, 0}},   //
      {AT::TopOut, true, {0, 0}, {0, 1110}},    // |1920 − 300| / 2 + 300
      {AT::DownOut, false, {0, 0}, {0, -300}},  //
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    UIAnimation* a = Panel({400, 300}, c.type);
    a->IsOutOfScreen = c.outOfScreen;
    a->PlayAnimation();
    // Read before any frame runs: an entrance must already be at its far point, or the panel would
    // flash in its final place.
    Vector2 start = Anchored(a);
    EXPECT_NEAR(start.x, c.start.x, 0.01f);
    EXPECT_NEAR(start.y, c.start.y, 0.01f);
    Seconds(0.6f);
    Vector2 end = Anchored(a);
    EXPECT_NEAR(end.x, c.end.x, 0.01f);
    EXPECT_NEAR(end.y, c.end.y, 0.01f);
    platform::DestroyImmediate(a->gameObject());
  }
}

TEST_F(UIAnimationTest, AnAutoPlayPanelPlaysEachTimeItBecomesActive) {
  UIAnimation* a = Panel({400, 400}, AT::FadeIn, UIAnimation::AnimationPlayType::AutoPlay);
  // Panel adds no CanvasGroup, so the animation has to provide the one it fades.
  auto* group = a->gameObject()->GetComponent<platform::CanvasGroup>();
  ASSERT_NE(group, nullptr);
  EXPECT_FLOAT_EQ(group->alpha(), 0);
  Seconds(0.6f);
  EXPECT_FLOAT_EQ(group->alpha(), 1);
  // Switching off and on must start again from alpha 0, not keep the finished 1.
  a->gameObject()->SetActive(false);
  a->gameObject()->SetActive(true);
  EXPECT_FLOAT_EQ(group->alpha(), 0);
  Seconds(0.6f);
  EXPECT_FLOAT_EQ(group->alpha(), 1);
}

TEST_F(UIAnimationTest, TheFinishCallbackRunsWhenTheMotionCompletes) {
  UIAnimation* a = Panel({400, 400}, AT::PopOut);
  int done = 0;
  a->SetAnimationFinishCallBack([&] { ++done; });
  a->PlayAnimation();
  // Half way through the callback must not have run, and after 0.6 s it must have run exactly
  // once.
  Seconds(0.3f);
  EXPECT_EQ(done, 0);
  Seconds(0.3f);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(a->transform()->localScale(), (platform::Vector3{0, 0, 0}));
}

}  // namespace
