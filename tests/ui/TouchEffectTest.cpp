// What a player sees of the runtime's small overlays on the game's UI root: a ripple under
// every press, and the frame-rate label in the screen's top-left corner when it is on.
#include <gtest/gtest.h>

#include "UiGameFixture.h"
#include "core/AudioManager.h"
#include "core/InputMgr.h"
#include "support/DrawnPixels.h"

namespace ui_test {
namespace {

using TouchEffectTest = UiGameTest;

TEST_F(TouchEffectTest, EveryPressShowsARippleWhereItWas) {
  testing_support::DrawnPixels screen;
  ASSERT_NE(ui->Canvas()->GetComponent<game::InputMgr>(), nullptr);
  Frames(1);
  // Two presses on the start screen's picture, in pixels from the top-left corner.
  for (const auto& point : {std::pair{200, 300}, std::pair{330, 520}}) {
    const int x = point.first, y = point.second;  // clang 14 cannot capture a binding
    SCOPED_TRACE(x);
    auto around = [&] { return screen.Box(x - 30, y - 30, x + 30, y + 30); };
    const testing_support::PixelBox before = around();
    const platform::Vector2 at{static_cast<float>(x), static_cast<float>(960 - y)};
    platform::Input::QueuePointerDown(at);
    Frames(2);
    EXPECT_GT(around().Changed(before), 0.05);  // the ripple shows under the finger
    platform::Input::QueuePointerUp(at);
    Seconds(1);
    EXPECT_LT(around().Changed(before), 0.01);  // and is gone again
  }
}

TEST_F(TouchEffectTest, TheFrameRateLabelIsDrawnInTheTopLeftCorner) {
  testing_support::DrawnPixels screen;
  // The label's first line: 20 pixels in from the top-left corner.
  auto corner = [&] { return screen.Box(20, 20, 120, 44); };
  ASSERT_EQ(corner().Share({0, 255, 0}, 90), 0);
  game::EFPS::Inst();
  Frames(30);
  EXPECT_GT(corner().Share({0, 255, 0}, 90), 0.05);
  EXPECT_EQ(game::EFPS::Inst()->label().rfind("FPS:", 0), 0u);
  platform::Destroy(game::EFPS::Inst()->gameObject());
}

}  // namespace
}  // namespace ui_test
