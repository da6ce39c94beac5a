// Puts the ads and rewards into the game: binds the reward popup's classes to its view path,
// registers the fly-in animator for prefab files, and takes over the ad steps of the login
// (loading a rewarded video, the player's ad profile). The launch calls it once, before the
// start-up's binding scan.
#pragma once

namespace game {

void RegisterAdsViews();

}  // namespace game
