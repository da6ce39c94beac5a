// The daily reward: a few rewarded-video draws a day (`QueryTimes`), each adding an amount of
// coupons to every cash tier up to the tier's target; a full tier is cashed through the
// withdrawal endpoint.
#pragma once

#include "data/records/TextMap.h"
#include "server/Endpoint.h"

namespace server {

// One confirmed daily-reward video: the new amounts of every tier, keyed "QueryMoney1", … in
// display order. Refused when no draw is left today.
game::TextMap<int32_t> DrawDailyReward(StoreTx& tx, Player& player, const Config& config);

void AddDailyRewardRoutes(Routes& routes, Context& context);

}  // namespace server
