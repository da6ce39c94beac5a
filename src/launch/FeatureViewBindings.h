// Binds the withdrawal and daily task views' classes to their view paths (in place of the
// skeleton views). The launch calls it once, before the start-up's binding scan.
#pragma once

namespace game {

void RegisterFeatureViews();

}  // namespace game
