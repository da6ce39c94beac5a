/*
 * Checks the tween shortcuts that drive UI components: fades, colours, anchored position, size,
 * fill amount and slider value. Both cases start several tweens of 0.2 s together, look at them
 * after 5 frames, which is half time, and again after 10. With the default ease set to Linear,
 * half time means the midpoint between start and target. The shared panel object is the parent of
 * the widgets, so its group alpha also reaches them.
 */
#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

class WidgetTweens : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Tweens::defaultEase = Ease::Linear;
    node = GameObject::Create("panel");
  }
  void TearDown() override {
    // Static state again: the next fixture expects OutQuad as the default.
    Tweens::defaultEase = Ease::OutQuad;
    EngineTest::TearDown();
  }
  GameObject* node = nullptr;
};

TEST_F(WidgetTweens, FadesReachGroupsImagesAndLabels) {
  auto* group = node->AddComponent<CanvasGroup>();
  auto* image = GameObject::Create("img", node->transform())->AddComponent<Image>();
  image->SetColor({1, 0.5f, 0.25f, 1});
  auto* label = GameObject::Create("label", node->transform())->AddComponent<Text>();
  Tweens::DOFade(group, 0, 0.2f);
  Tweens::DOFade(image, 0.2f, 0.2f);
  // Unlike DOFade, this moves the four channels together, alpha included.
  Tweens::DOColor(label, Color(1, 0, 0, 0.5f), 0.2f);
  Frames(5);
  EXPECT_NEAR(group->alpha(), 0.5f, 1e-4f);
  // Halfway from 1 to 0.2 is 0.6.
  EXPECT_NEAR(image->color().a, 0.6f, 1e-4f);
  EXPECT_FLOAT_EQ(image->color().g, 0.5f);  // only the alpha fades
  Frames(5);
  EXPECT_FLOAT_EQ(group->alpha(), 0);
  EXPECT_FLOAT_EQ(image->color().a, 0.2f);
  EXPECT_EQ(label->color(), Color(1, 0, 0, 0.5f));
  // The image's own alpha is 0.2, but the group on its parent has faded to 0 and the two multiply.
  EXPECT_FLOAT_EQ(image->EffectiveAlpha(), 0);
}

TEST_F(WidgetTweens, RectsFillsSlidersAndAMaterialColour) {
  auto* rt = EnsureRectTransform(*node);
  auto* image = GameObject::Create("bar", node->transform())->AddComponent<Image>();
  // Starts from empty so that the half-time value is 0.5.
  image->SetFillAmount(0);
  auto* slider = GameObject::Create("slider", node->transform())->AddComponent<Slider>();
  slider->SetMaxValue(100);
  Color material = Color::white();
  auto* owner = GameObject::Create("mesh");
  Tweens::DOAnchorPos(rt, {100, -50}, 0.2f);
  Tweens::DOSizeDelta(rt, {300, 300}, 0.2f);
  Tweens::DOFillAmount(image, 1, 0.2f);
  Tweens::DOValue(slider, 80, 0.2f);
  // This overload fades a colour held outside any component, through a getter and a setter. The
  // owner is there to bound the tween's life, and the captured colour has to live as long as the
  // tween.
  Tweens::DOFade(
      owner, [&] { return material; }, [&](Color c) { material = c; }, 0, 0.2f);
  Frames(5);
  EXPECT_NEAR(rt->anchoredPosition().x, 50, 1e-3f);
  EXPECT_NEAR(rt->sizeDelta().x, 200, 1e-3f);
  EXPECT_NEAR(image->fillAmount(), 0.5f, 1e-4f);
  EXPECT_NEAR(slider->value(), 40, 1e-3f);
  EXPECT_NEAR(material.a, 0.5f, 1e-4f);
  Destroy(owner);  // the material tween dies with its owner
  Frames(5);
  EXPECT_EQ(rt->anchoredPosition(), Vector2(100, -50));
  EXPECT_FLOAT_EQ(slider->value(), 80);
  // One more frame ran before the owner was gone: 0.5 - 0.02 / 0.2 = 0.4. The other tweens went on
  // to their ends.
  EXPECT_NEAR(material.a, 0.4f, 1e-4f);
}

}  // namespace
