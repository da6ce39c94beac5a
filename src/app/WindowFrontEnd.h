// The game in a desktop window: a portrait window that keeps its aspect ratio, the mouse as
// touches, Esc as the back key, sound through SDL_mixer. Closing the window quits the game as
// the back key's quit does (it saves first). It draws with the accelerated renderer where the
// machine has one, and only frames whose picture changed: 60 frames a second while the
// picture moves, 30 while it stands still (a still frame presents nothing new).
#pragma once

#include <string>

#include "app/ClientRuntime.h"

namespace app {

struct WindowRun {
  // Above 0: close the window after this much wall time, without quitting the game (a
  // benchmark's measurement).
  double seconds = 0;
  // Draw and present every frame at 60 a second, as if the picture always moved (the upper
  // bound of any animation's cost).
  bool redrawEveryFrame = false;
};

// Runs until the window is closed or the game quits. False, with `error`, when no window can
// be opened (no display).
bool RunInWindow(ClientRuntime& runtime, std::string& error, WindowRun run = {});

}  // namespace app
