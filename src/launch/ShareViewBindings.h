// Binds the share card and the invite reward view to their paths.
#pragma once

namespace game {
void RegisterShareViews();
}
