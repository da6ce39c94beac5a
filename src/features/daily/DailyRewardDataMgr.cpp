/*
 * Joins the configured tiers with the player's collected amounts into one list indexed by tier
 * position. The sheets are stored first; DoRefresh() then rebuilds the list, so a new sheet does
 * not reach the items until it runs.
 */
#include "features/daily/DailyRewardDataMgr.h"

#include <string>

namespace game {

void DailyRewardDataMgr::SetRewardSheet(const DailyRewardSheet& sheet) {
  dailyRewardSheet = sheet;
  totalCount = static_cast<int>(sheet.data.size());
}

void DailyRewardDataMgr::DoRefresh(bool init, const std::vector<float>& amounts) {
  dailyRewardDatas.clear();
  for (int i = 0; i < totalCount; ++i) AddData({}, i, init, amounts);
}

// Without both sheets the tier is still added with zero values, so DoRefresh() yields totalCount
// entries.
void DailyRewardDataMgr::AddData(DailyRewardData data, int index, bool init,
                                 const std::vector<float>& amounts) {
  if (dailyRewardSheet && dailyRewardUserInfoSheet &&
      index < static_cast<int>(dailyRewardSheet->data.size())) {
    const TierRecord& tier = dailyRewardSheet->data[index];
    if (const float* id = tier.Find("id")) data.id = static_cast<int32_t>(*id);
    if (const float* amount = tier.Find("amount")) data.totalAmount = *amount;
    if (init) {
      // Keys count from 1 by position, not by id: index 0 reads "QueryMoney1".
      const std::string key = "QueryMoney" + std::to_string(index + 1);
      if (const float* now = dailyRewardUserInfoSheet->data.Find(key)) data.nowAmount = *now;
    } else if (index < static_cast<int>(amounts.size())) {
      data.nowAmount = amounts[index];
    }
  }
  dailyRewardDatas.push_back(data);
}

// The pointer leads into the vector and goes stale at the next DoRefresh().
const DailyRewardData* DailyRewardDataMgr::GetItemData(int index) const {
  if (index < 0 || index >= static_cast<int>(dailyRewardDatas.size())) return nullptr;
  return &dailyRewardDatas[index];
}

}  // namespace game
