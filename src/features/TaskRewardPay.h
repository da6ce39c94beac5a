// Paying a claimed task's reward: the server grants it ("Game/NormalGetRes" with the daily
// task kind) and the reward popup, which credits granted rewards, shows it. Nothing is added
// to the balances here, so a claim is credited once.
#pragma once

#include "features/TaskEventArgs.h"

namespace game {

void PayTaskReward(const TaskEventArgs& e);

}  // namespace game
