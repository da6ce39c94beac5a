// A wait that is over at the next frame: `co_await WaitForUpdate{};`
#pragma once

#include "platform/engine/Routine.h"

namespace game {

struct WaitForUpdate : platform::NextFrame {};

}  // namespace game
