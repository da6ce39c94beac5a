// The driver's commands that read and script the game itself: the open views, the player's
// state, the tips shown, and the answers of the host and ad SDK stand-ins.
#pragma once

#include "app/Driver.h"

namespace platform {
class AdSdk;
class HostStandIn;
}  // namespace platform

namespace app {

void AddGameCommands(Driver& driver, platform::HostStandIn& host, platform::AdSdk& ads);

}  // namespace app
