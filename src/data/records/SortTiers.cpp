// Ordering of the withdrawal and daily-reward tier lists.

#include <algorithm>

#include "data/records/CashReplies.h"

namespace game {

void SortTiersBy(std::vector<TierRecord>& tiers, std::string_view key) {
  auto valueOf = [key](const TierRecord& tier) {
    const float* value = tier.Find(key);
    return value ? *value : 0.0f;
  };
  // Stable: tiers with the same value keep the server's order, as the server itself sorts them
  // (the next tier to withdraw must be the same on both sides).
  std::stable_sort(tiers.begin(), tiers.end(), [&](const TierRecord& a, const TierRecord& b) {
    return valueOf(a) < valueOf(b);
  });
}

}  // namespace game
