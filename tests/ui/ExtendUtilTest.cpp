// Button wiring with press scaling, money and time texts, fading.
#include <gtest/gtest.h>

#include "UiGameFixture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "ui/ButtonAniUtils.h"
#include "ui/CanvasGroupUtil.h"
#include "ui/ExtendUtil.h"

using namespace game;
using platform::GameObject;

namespace {

// Checks how ExtendUtil formats money and times, how it wires buttons, and how canvas groups fade.
// The text tests need no UI and run without the fixture; the others use its layers, simulated time
// and log. Wiring adds listeners to a button and a ButtonAniUtils next to it, and from then on
// queued pointer events and passing time drive both the clicks and the scaling.
class ExtendUtilTest : public ui_test::UiGameTest {
 protected:
  // A 200×100 button in the middle of the screen.
  GameObject* MakeButton(const std::string& name = "btn") {
    GameObject* go = GameObject::Create(name, Layer(UILayer::MIDDLE_UI)->transform());
    auto* rt = platform::EnsureRectTransform(*go);
    rt->SetSizeDelta({200, 100});
    go->AddComponent<platform::Image>();
    go->AddComponent<platform::Button>();
    return go;
  }
};

TEST(ExtendUtilTexts, MoneyIsShownInYuanWithoutTrailingZeros) {
  struct Case {
    std::string text;
    std::string want;
  };
  // Amounts are divided by 100 unless a third argument gives another divisor: 30000 / 10000 is 3.
  // Ties go to the even neighbour, so 1234.5 gives 12.34 and 1235.5 gives 12.36.
  const Case cases[] = {
      {ExtendUtil::ToMoney(1234), "12.34元"},
      {ExtendUtil::ToMoney(1250), "12.5元"},
      {ExtendUtil::ToMoney(1200), "12元"},
      {ExtendUtil::ToMoney(5), "0.05元"},
      {ExtendUtil::ToMoney(0), "0元"},
      {ExtendUtil::ToMoney(1234, false), "12.34"},
      {ExtendUtil::ToMoney(-150), "-1.5元"},
      {ExtendUtil::ToMoney(1234.5f), "12.34元"},
      {ExtendUtil::ToMoney(1235.5f), "12.36元"},
      {ExtendUtil::ToMoney("1500"), "15元"},
      {ExtendUtil::ToMoney(30000, true, 10000), "3元"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.text, c.want);
}

TEST(ExtendUtilTexts, MoneyOfATextThatIsNoNumberIsEmptyAndLogged) {
  // Parsing is stricter than strtod, which would take the leading space, the plus sign and the hex
  // form. 1e999 is well formed but too large for a double.
  for (const char* text : {"12a", "", " 1500", "+1500", "0x10", "1e999"}) {
    SCOPED_TRACE(text);
    platform::MemoryLogSink log;
    EXPECT_EQ(ExtendUtil::ToMoney(text), "");
    EXPECT_TRUE(log.Contains(std::string("转换错误，value 必须为数字 ，value") + text));
  }
}

// Minutes run past 59, as 3725 = 62 × 60 + 5, and fractions are cut, not rounded: 59.9 stays 59.
// Zero is where the two functions differ, since ToTimeMin_Sec gives an empty text.
TEST(ExtendUtilTexts, TimeIsMinutesAndSecondsWithoutHours) {
  EXPECT_EQ(ExtendUtil::ToTime(3725), "62:05");
  EXPECT_EQ(ExtendUtil::ToTime(59.9), "00:59");
  EXPECT_EQ(ExtendUtil::ToTime(61), "01:01");
  EXPECT_EQ(ExtendUtil::ToTime(0), "00:00");
  EXPECT_EQ(ExtendUtil::ToTimeMin_Sec(0), "");
  EXPECT_EQ(ExtendUtil::ToTimeMin_Sec(600), "10:00");
}

TEST_F(ExtendUtilTest, WiringAButtonTwiceRunsBothActionsAndAttachesTwoScalers) {
  GameObject* btn = MakeButton();
  int first = 0, second = 0;
  ExtendUtil::ButtonAction(btn, [&] { ++first; });
  ExtendUtil::ButtonAction(
      btn->GetComponent<platform::Button>(), [&] { ++second; }, false);
  EXPECT_EQ(btn->GetComponents<ButtonAniUtils>().size(), 2u);
  // Two actions and one click sound.
  EXPECT_EQ(btn->GetComponent<platform::Button>()->onClick.Count(), 3u);
  Tap(btn);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
}

TEST_F(ExtendUtilTest, MissingChildrenAndButtonsAreLoggedAndNothingIsWired) {
  GameObject* panel = GameObject::Create("panel", Layer(UILayer::MIDDLE_UI)->transform());
  GameObject::Create("label", panel->transform());
  ExtendUtil::ButtonAction(panel, "nothing", [] {});
  EXPECT_TRUE(log.Contains("当前查找物体为空，路径为：nothing"));
  ExtendUtil::ButtonAction(panel, "label", [] {});
  EXPECT_TRUE(log.Contains("当前物体上没有button组件，物体名称：label"));
  ExtendUtil::ButtonAction(panel, [] {});
  EXPECT_TRUE(log.Contains("当前物体上没有button组件，物体名称：panel"));
  // The true includes inactive objects, so a scaler on a hidden child would be found too.
  EXPECT_EQ(panel->GetComponentsInChildren<ButtonAniUtils>(true).size(), 0u);
}

TEST_F(ExtendUtilTest, APressedButtonGrowsAndShrinksBackAndSwitchingItOffResetsIt) {
  GameObject* btn = MakeButton();
  ExtendUtil::ButtonAction(btn, [] {});
  auto* rt = dynamic_cast<platform::RectTransform*>(btn->transform());
  platform::Vector2 p = platform::RectTransformUtility::ScreenCenter(rt);
  platform::Input::QueuePointerDown(p);
  Seconds(0.6f);
  EXPECT_NEAR(btn->transform()->localScale().x, 1.1f, 1e-4);
  platform::Input::QueuePointerUp(p);
  Seconds(0.6f);
  EXPECT_NEAR(btn->transform()->localScale().x, 1.0f, 1e-4);

  platform::Input::QueuePointerDown(p);
  // 0.2 s stops the growth part way. The scale must be 1 right after the switch-off, and the later
  // wait shows that no running tween writes to it again.
  Seconds(0.2f);
  btn->SetActive(false);
  EXPECT_EQ(btn->transform()->localScale(), (platform::Vector3{1, 1, 1}));
  Seconds(0.5f);
  EXPECT_EQ(btn->transform()->localScale(), (platform::Vector3{1, 1, 1}));
  platform::Input::QueuePointerUp(p);
}

TEST_F(ExtendUtilTest, FadingAGroupToZeroStopsItTakingTouches) {
  GameObject* panel = GameObject::Create("panel", Layer(UILayer::MIDDLE_UI)->transform());
  auto* group = panel->AddComponent<platform::CanvasGroup>();
  // Both touch flags change when the fade starts, before any time passes, while alpha reaches its
  // target only after the given second.
  CanvasGroupUtil::DoFade(group, 0, 1);
  EXPECT_FALSE(group->interactable());
  EXPECT_FALSE(group->blocksRaycasts);
  Seconds(1.1f);
  EXPECT_FLOAT_EQ(group->alpha(), 0);
  CanvasGroupUtil::DoFade(group, 1, 1);
  EXPECT_TRUE(group->interactable());
  EXPECT_TRUE(group->blocksRaycasts);
}

}  // namespace
