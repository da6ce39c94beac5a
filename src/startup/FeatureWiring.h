// Connects features that are built apart: the daily task chests play their videos through the
// rewarded-video flow. The launch calls it once, after the views are registered.
#pragma once

namespace game {

void WireFeatures();

}  // namespace game
