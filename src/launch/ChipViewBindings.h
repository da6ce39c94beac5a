// Binds the treasure-bowl views to their paths.
#pragma once

namespace game {
void RegisterChipViews();
}
