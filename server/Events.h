// The events the game reports ("Event/Record"): every one is kept; ad clicks and shows answer
// whether banners and interstitials may still be shown to the player today, and a rewarded
// video click answers the account status.
#pragma once

#include "server/Endpoint.h"

namespace server {

struct AdStatus {
  int32_t banner = 0;  // 1: banner ads allowed
  int32_t inter = 0;   // 1: interstitial ads allowed
};

// The setting, switched off for the rest of the day once the player's clicks reach the
// daily limit (clicks beyond it are not worth paying for and look like fraud).
AdStatus AdStatusToday(StoreTx& tx, const Player& player, const Config& config);

void AddEventRoutes(Routes& routes, Context& context);

}  // namespace server
