/*
 * Loads the touch canvas prefab, sends a pointer press through the simulated input and checks that
 * InputMgr moves its ripple effect to that point and plays it once. Pointer events are queued, so
 * a frame has to run before their effect can be seen.
 */
#include <gtest/gtest.h>

#include "core/InputMgr.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Resources.h"
#include "platform/ui/UiComponents.h"
#include "support/EngineFixture.h"

using namespace game;

namespace {

class InputMgrTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    // The component types are registered before the prefab is loaded, so that its InputMgr and
    // effect can be found on the instance.
    platform::RegisterUiComponents();
    platform::ParticleEffect::Register();
    InputMgr::Register();
    EngineTest::SetUp();
    platform::Screen::SetSize(1080, 1920);
  }
};

TEST_F(InputMgrTest, TheRipplePlaysUnderTheFinger) {
  auto* canvas =
      platform::Instantiate(platform::Resources::Load<platform::GameObject>("Prefabs/TouchCanvas"));
  ASSERT_NE(canvas, nullptr);
  auto* mgr = canvas->GetComponent<InputMgr>();
  ASSERT_NE(mgr, nullptr);
  ASSERT_TRUE(mgr->clickFx);
  Frames(1);
  EXPECT_FALSE(mgr->clickFx->isPlaying());
  platform::Input::QueuePointerDown({640, 1010});
  Frames(1);
  EXPECT_TRUE(mgr->clickFx->isPlaying());
  // Positions count from the screen centre (540, 960): 640 - 540 = 100 and 1010 - 960 = 50.
  EXPECT_NEAR(mgr->rect->anchoredPosition().x, 100, 0.5);
  EXPECT_NEAR(mgr->rect->anchoredPosition().y, 50, 0.5);
  platform::Input::QueuePointerUp({640, 1010});
  // 30 frames are 0.6 s. The release in between starts no second ripple.
  Frames(30);  // the ripple ends after its half second
  EXPECT_FALSE(mgr->clickFx->isPlaying());
  EXPECT_EQ(mgr->clickFx->playCount(), 1);
}

}  // namespace
