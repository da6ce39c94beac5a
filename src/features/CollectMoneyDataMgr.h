// The withdrawal tiers as the withdrawal view shows them: the server's configuration, the
// tiers it names as withdrawn, and the one tier that can be withdrawn next.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/records/CashReplies.h"

namespace game {

// One tier as shown.
struct CollectMoneyData {
  std::string id;         // the tier id as text
  std::string amount;     // the amount in fen as text
  int32_t olreadyTX = 0;  // not 0: withdrawn
};

class CollectMoneyDataMgr {
 public:
  // No tier is next (every tier is withdrawn).
  static constexpr int32_t kNoNextTier = -1;

  explicit CollectMoneyDataMgr(const TXConfigSheet& sheet);

  void DoRefreshData(const TXConfigSheet& sheet);
  void DoRefresh(const TXConfigSheet& sheet);
  void InitData() {}
  void AddOreadyTX();
  // The tier at a position; none outside the list.
  const CollectMoneyData* GetItemData(int index) const;
  void AddOlreadyTX(int32_t id);
  int32_t GetOlreadyTXIndex() const { return olreadyTXIndex; }
  void SetOlreadyTXIndex(int32_t id);
  void RefreshOlreadyTXInItemData(int index, int32_t id);
  // The id of the first tier, in display order, the server has not named as withdrawn;
  // kNoNextTier when there is none.
  int32_t FirstOpenTier() const;
  bool IsWithdrawn(int32_t id) const;

  std::vector<CollectMoneyData> collectMoneyDatas;
  int totalCount = 0;
  TXConfigSheet _tXConfigSheet;
  std::vector<int32_t> olreadyTX;
  int32_t olreadyTXIndex = kNoNextTier;
  bool clickShenHe = false;
};

// A tier value in its shortest decimal form (30 → "30").
std::string TierNumberText(float value);

}  // namespace game
