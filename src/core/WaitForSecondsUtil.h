// The game's usual waits: four shared game-time waits, and the real-time delay its
// asynchronous flows await (view hide animations, boot steps, periodic saves).
#pragma once

#include "platform/engine/Routine.h"

namespace game {

class WaitForSecondsUtil {
 public:
  // Made once and shared by every caller: `co_await WaitForSecondsUtil::WaitForSecondsOne();`
  static const platform::WaitForSeconds& WaitForSecondsZero();
  static const platform::WaitForSeconds& WaitForSecondsOne();
  static const platform::WaitForSeconds& WaitForSecondsTwo();
  static const platform::WaitForSeconds& WaitForSecondsFive();

  // Completes after `delayTime` seconds of real time: it runs on while the game is paused or
  // its time scaled. A delay of 0 or less completes at once; a delay that is not a number
  // fails the task with std::invalid_argument. The awaiting flow resumes on the main thread.
  static platform::Task<void> WaitForTaskDailyTime(float delayTime);
};

}  // namespace game
