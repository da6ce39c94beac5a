// Puts the bonus popups into the game: binds the diamond, red-envelope and crab offers, the
// automatic bonus popup and the ad-tips popup to their view paths (each view with its empty
// controller). The launch calls it once, before the start-up's binding scan.
#pragma once

namespace game {

void RegisterBonusViews();

}  // namespace game
