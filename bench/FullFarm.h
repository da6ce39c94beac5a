// The game's farm scene at its fullest, for the benchmarks: every land unlocked and at its
// capacity of 10 animals, each kept walking between the nodes of its land.
#pragma once

namespace bench {

// Registers the game's component types (the farm scene and the UI prefabs name them).
void RegisterGameTypes();

// Loads the farm scene with every land full and starts every animal walking; the engine must
// run a few hundred frames before the paths settle. Answers the number of animals.
int LoadFullFarm();

}  // namespace bench
