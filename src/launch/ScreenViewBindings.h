// Binds the update and consent screens' classes to their view paths (in place of the skeleton
// views) and registers the web page panel for prefab files. The launch calls it once, before
// the start-up's binding scan.
#pragma once

namespace game {

void RegisterSessionViews();

}  // namespace game
