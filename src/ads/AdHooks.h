// Where the ad flows reach features built elsewhere: the daily tasks count watched videos and
// the extra-reward chain follows the reward popup. The launch fills them (launch/LayerHooks); a
// hook left empty is skipped.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "data/records/RewardReplies.h"

namespace game {

struct AdHooks {
  // Reports progress to the daily tasks (task key, count).
  std::function<void(const std::string& key, int32_t count)> taskCheck;
  // Starts the extra-reward chain when the reward popup hides, with its video reward if any.
  std::function<void(const std::optional<RewardVideoCheckBack>& reward)> extraReward;

  static AdHooks& Get() {
    static AdHooks hooks;
    return hooks;
  }
  static void Reset() { Get() = {}; }
};

}  // namespace game
