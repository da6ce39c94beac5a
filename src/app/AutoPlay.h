// Plays a start as a player would, up to a view: accepts the privacy agreement and the
// permission notice, signs in with WeChat, and waits. Used when there is no window to play in
// (the screenshots of `--screenshot` and of `make run` without a display).
#pragma once

#include <string>

#include "app/Driver.h"

namespace app {

// True once `view` is open; false (with `error` set) when `timeoutSeconds` of game time pass
// or the game quits first.
bool PlayTo(Driver& driver, const std::string& view, float timeoutSeconds, std::string& error);

}  // namespace app
