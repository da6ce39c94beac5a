// Ordering of the withdrawal and daily-reward tier lists.

#include <utility>

#include "data/records/CashReplies.h"

namespace game {

void SortTiersBy(std::vector<TierRecord>& tiers, std::string_view key) {
  auto valueOf = [key](const TierRecord& tier) {
    const float* value = tier.Find(key);
    return value ? *value : 0.0f;
  };
  const size_t n = tiers.size();
  for (size_t i = 0; i < n; ++i)
    for (size_t j = 0; j + 1 < n - i; ++j)
      if (valueOf(tiers[j]) >= valueOf(tiers[j + 1])) std::swap(tiers[j], tiers[j + 1]);
}

}  // namespace game
