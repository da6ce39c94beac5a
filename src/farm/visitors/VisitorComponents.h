// The visitors' component types (for the farm scene and the crab's resource), the crab as the
// visitor kind 20000, the capture view, and their start once the guide is over.
#pragma once

namespace game {

void RegisterVisitorComponents();
void RegisterVisitorViews();
// The crab and the cars' gift cycles (when the farm starts after the guide, and at its end).
void StartVisitors();

}  // namespace game
