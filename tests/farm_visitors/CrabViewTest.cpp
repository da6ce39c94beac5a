// The crab's capture game: taps fill the bar, the bar drains, 60 % opens the catch offer.
#include <gtest/gtest.h>

#include "farm/visitors/CrabView.h"
#include "farm/visitors/VisitorComponents.h"
#include "launch/ComponentTypes.h"
#include "launch/FarmViewBindings.h"
#include "platform/ui/Text.h"
#include "ui/UiGameFixture.h"

using namespace game;

namespace {

class CrabViewTest : public ui_test::UiGameTest {
 protected:
  void SetUp() override {
    RegisterVisitorViews();
    UiGameTest::SetUp();
    RegisterComponentTypes();
  }
  CrabView* Open() {
    ui->ShowMidView(UIPath::CRABVIEW);
    Seconds(0.5f);
    return ui->GetViewObject<CrabView>(UIPath::CRABVIEW);
  }
  // Taps every `interval` seconds for `seconds`; whether the catch offer opened.
  bool TapEvery(CrabView* view, float interval, float seconds) {
    for (float t = 0; t < seconds; t += interval) {
      view->Capture();
      Seconds(interval);
      if (ui->IsShow(UIPath::CRABADDREWARDVIEW)) return true;
    }
    return false;
  }
};

TEST_F(CrabViewTest, TappingAtTheFastestRateCatchesTheCrab) {
  CrabView* view = Open();
  ASSERT_NE(view, nullptr);
  ASSERT_NE(view->captureSlider.get(), nullptr);
  EXPECT_TRUE(TapEvery(view, CrabView::kTapLockSeconds, 3));
  EXPECT_EQ(view->captureSlider->value(), 0);  // the bar stops and empties
}

TEST_F(CrabViewTest, ATapEveryOneAndAHalfSecondsNeverGetsThere) {
  CrabView* view = Open();
  ASSERT_NE(view, nullptr);
  EXPECT_FALSE(TapEvery(view, 1.5f, 15));
  // One tap shows its share, then drains away completely in 1.2 s.
  view->Capture();
  Seconds(0.04f);
  const std::string shown = view->gameObject()
                                ->FindChild("bg/parent/Slider/value")
                                ->GetComponent<platform::Text>()
                                ->text();
  EXPECT_EQ(shown.back(), '%');
  Seconds(1.3f);
  EXPECT_EQ(view->captureSlider->value(), 0);
}

TEST_F(CrabViewTest, TapsInsideTheLockAreIgnored) {
  CrabView* view = Open();
  ASSERT_NE(view, nullptr);
  view->Capture();
  view->Capture();  // locked for 0.2 s
  Seconds(0.02f);
  EXPECT_NEAR(view->captureSlider->value(), CrabView::kAddNum, 0.01f);
}

}  // namespace
