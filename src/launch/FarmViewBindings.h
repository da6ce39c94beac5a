// Binds the farm's popups to their view paths (in place of the skeleton views) and registers
// the selectable-object marker for scene files. The launch calls it once, before the
// start-up's binding scan.
#pragma once

namespace game {

void RegisterFarmViews();
// The crab capture view and its controller.
void RegisterVisitorViews();

}  // namespace game
