// The tiers of the daily reward: each tier's id and target (fen) from the configuration and
// the coupons collected towards it from the player's daily-reward data.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "data/records/CashReplies.h"

namespace game {

struct DailyRewardData {
  int32_t id = 0;
  float totalAmount = 0;  // target, fen
  float nowAmount = 0;    // collected, coupons
};

class DailyRewardDataMgr {
 public:
  static constexpr int kDefaultCount = 10;

  void Init() { DoRefresh(true, {}); }
  // Rebuilds the tiers; the collected amounts come from the user data when `init`, else from
  // `amounts` in tier order.
  void DoRefresh(bool init, const std::vector<float>& amounts);
  void SetRewardSheet(const DailyRewardSheet& sheet);
  void SetRewardUserInfoSheet(const DailyRewardUserInfoSheet& sheet) {
    dailyRewardUserInfoSheet = sheet;
  }
  void AddData(DailyRewardData data, int index, bool init, const std::vector<float>& amounts);
  const DailyRewardData* GetItemData(int index) const;

  std::vector<DailyRewardData> dailyRewardDatas;
  int totalCount = kDefaultCount;
  std::optional<DailyRewardSheet> dailyRewardSheet;
  std::optional<DailyRewardUserInfoSheet> dailyRewardUserInfoSheet;
};

}  // namespace game
