// The places where the game session reaches features that are built elsewhere (the farm and
// the daily tasks). The launch fills them (launch/LayerHooks); a hook left empty is skipped,
// so the session runs before those features exist.
#pragma once

#include <functional>
#include <vector>

#include "data/records/TaskList.h"
#include "platform/engine/Math.h"

namespace game {

struct SessionHooks {
  // Called with the seconds the application spent in the background; the farm adds them to
  // the growth timer of every animal.
  std::vector<std::function<void(float seconds)>> growthCatchUp;

  // The level-up scene of a newly unlocked farm: the lock item index (1 for level 5, 2 for
  // level 10) and the camera offset to move with.
  std::function<void(int lockIndex, platform::Vector3 cameraOffset)> showUnlockedFarm;

  // The daily tasks: read the task table, the task list of the table, re-read the daily
  // state from the player record, and reset the task data.
  std::function<void()> initTaskData;
  std::function<TaskList()> nullTaskList;
  std::function<void()> setServerData;
  std::function<void(bool)> resetTaskData;

  // The one set of hooks of the process.
  static SessionHooks& Get();
  // Empties every hook (tests start from here).
  static void Reset();
};

}  // namespace game
