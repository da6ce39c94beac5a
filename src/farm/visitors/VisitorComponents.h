// The visitors' component types (for the farm scene and the visitors' resources), the crab
// and the small animal as the visitor kinds 20000 and 20001, and their start.
#pragma once

namespace game {

void RegisterVisitorComponents();
// The crab and the cars' gift cycles (when the farm starts after the guide, and at its end).
void StartVisitors();

}  // namespace game
