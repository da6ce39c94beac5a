// Binds the server notice views and the player panel to their paths.
#pragma once

namespace game {

void RegisterNoticeViews();

}  // namespace game
