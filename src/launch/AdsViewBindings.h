// Puts the ads and rewards into the game: binds the reward popup's classes to its view path,
// registers the fly-in animator for prefab files and loads the first interstitial and banner.
// The launch calls it once, before the start-up's binding scan.
#pragma once

namespace game {

void RegisterAdsViews();

}  // namespace game
