// Replies about cash: the withdrawal tiers and the withdrawal answer, the daily-reward tiers
// and amounts, and the withdrawal records of all players and of the player.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/records/S2CData.h"
#include "data/records/TextMap.h"

namespace game {

// One tier of a configuration: "id", "amount" (fen) and "sort" (display order).
using TierRecord = TextMap<float>;

// Sorts tiers ascending by the value under key; tiers with equal values keep their order. A tier
// without the key counts as 0.
void SortTiersBy(std::vector<TierRecord>& tiers, std::string_view key);

// "config/GetWithdrawConfig", read from "data".
struct TXConfigSheet : S2CData {
  std::vector<TierRecord> commonconfig;
  std::vector<int32_t> olreadytx;  // ids of the tiers already withdrawn; may be absent
  std::string checkingid;          // id of a tier under review, or empty

  // Sorts `commonconfig` by "sort".
  void CompareTo() { SortTiersBy(commonconfig, "sort"); }

  bool operator==(const TXConfigSheet&) const = default;
};
IDLEFARM_JSON_RECORD(TXConfigSheet);

// The "data" map of a withdrawal answer.
struct WithDrawalResult {
  bool success = false;
  std::string msg;  // shown to the player as a tip

  bool operator==(const WithDrawalResult&) const = default;
};
IDLEFARM_JSON_RECORD(WithDrawalResult);

// "Game/WithDrawal", read whole.
struct WithDrawal : S2CData {
  WithDrawalResult data;

  bool operator==(const WithDrawal&) const = default;
};
IDLEFARM_JSON_RECORD(WithDrawal);

// "config/GetDailyRewardConfig", read whole: the daily-reward tiers ("id", "amount" in fen,
// "sort").
struct DailyRewardSheet : S2CData {
  std::vector<TierRecord> data;

  bool operator==(const DailyRewardSheet&) const = default;
};
IDLEFARM_JSON_RECORD(DailyRewardSheet);

// "data/GetDailyRewardData", read whole: "QueryMoney1", "QueryMoney2", … the coupons collected
// so far per tier position.
struct DailyRewardUserInfoSheet : S2CData {
  TextMap<float> data;

  bool operator==(const DailyRewardUserInfoSheet&) const = default;
};
IDLEFARM_JSON_RECORD(DailyRewardUserInfoSheet);

// "data/GetTXData", read whole: recent withdrawals of all players, entries with "amount"
// (hundredths of a yuan), "headurl", "nickname" and "optime" (Unix seconds), all text.
struct GetTXData : S2CData {
  std::vector<TextMap<std::string>> data;

  bool operator==(const GetTXData&) const = default;
};
IDLEFARM_JSON_RECORD(GetTXData);

// "data/GetSelfTXData", read whole: the player's withdrawals, entries with "amount" and
// "optime".
struct GetSelfTXData : S2CData {
  std::vector<TextMap<std::string>> data;

  bool operator==(const GetSelfTXData&) const = default;
};
IDLEFARM_JSON_RECORD(GetSelfTXData);

}  // namespace game
