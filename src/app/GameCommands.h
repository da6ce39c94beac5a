// The driver's commands that read and script the game itself: the open views, the player's
// state, the tips shown, and the host stand-in's answers.
#pragma once

#include "app/Driver.h"

namespace platform {
class HostStandIn;
}

namespace app {

void AddGameCommands(Driver& driver, platform::HostStandIn& host);

}  // namespace app
