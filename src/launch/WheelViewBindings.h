// Binds the lucky wheel to its view path, together with the daily views it is chained with
// (the sign-in leads to the wheel, the wheel to the daily reward).
#pragma once

namespace game {

void RegisterWheelViews();

}  // namespace game
