// Puts the guide into the game: its component types for prefab files and its two views
// (the end view, the treasure-bowl offer) bound to their paths. The launch calls it once,
// before the start-up's binding scan.
#pragma once

namespace game {

void RegisterGuideViews();

}  // namespace game
