// The driver's commands that observe the farm: every land slot with its lock and its animals
// (kind, stage, age, remaining growth, behaviour state, where each stands and where a tap on
// it lands on the screen), and a wait for an animal's stage.
#pragma once

#include "app/Driver.h"

namespace app {

void AddFarmCommands(Driver& driver);

}  // namespace app
