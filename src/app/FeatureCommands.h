// Driver commands of the cash-out and task features: open or close a view by its path (in
// place of the HUD's buttons) and read the daily task state.
#pragma once

#include "app/Driver.h"

namespace app {

void AddFeatureCommands(Driver& driver);

}  // namespace app
