// Declares the view classes of the boot screens for their paths (the login screen, the loading
// view, the no-network notice). Called by the launch before the start-up scan runs.
#pragma once

namespace game {

void RegisterBootViews();

}  // namespace game
