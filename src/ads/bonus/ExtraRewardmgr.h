// The extra-reward chain after a video reward: once the reward has been seen (`Global::sss`,
// i.e. no ad-tips popup is open any more), treasure-bowl pieces or TJHC money open the chip
// wheel, and renewed treasure-bowl categories open the refresh prompt (only after the guide).
// Started by the reward popup when it hides and by the daily reward view, through
// `AdHooks::extraReward`.
//
//   pieces or TJHC, nothing renewed  → the chip wheel with the reward, at once (also in the guide)
//   pieces or TJHC, renewed          → the refresh prompt; closing it opens the chip wheel
//   no piece, no TJHC, renewed       → the refresh prompt alone
//
// Our reward record cannot tell an absent `PieceData` from an empty one: an empty list counts
// as a list without pieces, so renewed categories still open the prompt.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/records/RewardReplies.h"

namespace game {

class ExtraRewardmgr {
 public:
  // Nothing without a record; otherwise waits for `Global::sss` (at once when it is set) and
  // opens what the reward brings.
  static void ExtraReward(const std::optional<RewardVideoCheckBack>& reward);

  // The pieces that are there (entries that are not empty).
  static int PieceCount(const RewardVideoCheckBack& reward);
  // The "category" of every `UpdatePiece` entry whose "PieceDataUpdated" is "1", in order.
  static std::vector<std::string> RenewedCategories(const RewardVideoCheckBack& reward);
  // The decision itself, once the reward has been seen.
  static void Open(const RewardVideoCheckBack& reward);
};

}  // namespace game
