// Binds the sign-in and the daily reward to their view paths.
#pragma once

namespace game {

void RegisterDailyViews();

}  // namespace game
