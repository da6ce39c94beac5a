// Connects features that are built apart: the daily task chests play their videos through the
// rewarded-video flow, and rewards fly to the HUD with the reward layer's animator. The launch
// calls it once, after the views are registered.
#pragma once

namespace game {

void WireFeatures();

}  // namespace game
