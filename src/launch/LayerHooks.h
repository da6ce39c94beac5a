// Connects the layers: every hook through which a low layer reaches a higher one (the network
// layer the ads and the loading flow, the farm the reward flows and its visitors, the session
// the farm and the daily tasks, the HUD the treasure bowl and the guide, …) is set here and
// nowhere else. The launch calls it once, before the start-up life cycle runs.
#pragma once

namespace game {

void InstallLayerHooks();

}  // namespace game
