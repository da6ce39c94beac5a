// The visitors' component types (for the farm scene and the visitors' resources), the crab
// and the small animal as the visitor kinds 20000 and 20001, the capture view, the bonus
// offers' reach into them, and their start once the guide is over.
#pragma once

namespace game {

void RegisterVisitorComponents();
void RegisterVisitorViews();
// The crab and the cars' gift cycles (when the farm starts after the guide, and at its end).
void StartVisitors();

}  // namespace game
