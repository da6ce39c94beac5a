// A fresh engine for the game's own code: the game's assets, a portrait phone's screen, no
// input held, and every process-wide state of the game (singletons, hook sets, statics) reset
// before and after each case, so nothing of one case reaches the next.
#pragma once

#include <string>

#include "core/ProcessState.h"
#include "platform/engine/Camera.h"  // Screen
#include "platform/engine/Input.h"
#include "support/EngineFixture.h"

namespace testing_support {

class GameTest : public EngineTest {
 protected:
  std::string assetsPath() override { return IDLEFARM_SOURCE_ASSETS; }

  void SetUp() override {
    EngineTest::SetUp();
    platform::Screen::SetSize(1080, 1920);
    platform::Input::Reset();
    game::ProcessState::ResetAll();
  }
  void TearDown() override {
    game::ProcessState::ResetAll();
    EngineTest::TearDown();
  }
};

}  // namespace testing_support
