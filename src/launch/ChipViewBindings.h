// Binds the treasure-bowl views to their paths and fills the HUD's treasure-bowl hooks.
#pragma once

namespace game {
void RegisterChipViews();
}
