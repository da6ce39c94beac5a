// The game in a desktop window: a portrait window that keeps its aspect ratio, the mouse as
// touches, Esc as the back key, sound through SDL_mixer. Closing the window quits the game as
// the back key's quit does (it saves first).
#pragma once

#include <string>

#include "app/ClientRuntime.h"

namespace app {

// Runs until the window is closed or the game quits. False, with `error`, when no window can
// be opened (no display).
bool RunInWindow(ClientRuntime& runtime, std::string& error);

}  // namespace app
