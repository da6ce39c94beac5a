// Rules about a player that every endpoint shares: bringing the daily counters and a timed
// freeze up to date, the account checks, the amounts drawn for grants, and the player record
// the game reads at every login.
#pragma once

#include <cstdint>
#include <string>

#include "data/records/PopupTexts.h"
#include "data/records/UserInfoSheet.h"
#include "server/Config.h"
#include "server/Store.h"

namespace server {

// Starts a new game day for the counters when `now` is on a later day than they are, and ends
// a freeze whose time is over. Returns whether anything changed.
bool BringUpToDate(Player& player, int64_t now);

// Frozen (status 7) or barred (8, 9): such a player is told so at login but granted nothing.
bool IsBlocked(const Player& player);
void RequireNotBlocked(const Player& player);

// Rewarded videos still allowed today.
int32_t VideosLeft(const Player& player, const Config& config);

// A uniform draw from the range, a chance in percent, and a uniform draw below bound (> 0).
int32_t Draw(Range range);
int32_t Draw(const RedRange& red);
bool Chance(int32_t percent);
uint32_t DrawBelow(uint32_t bound);

// Popup texts kept as JSON objects in the store.
game::PopupTexts ReadPopup(const std::string& json);
std::string WritePopup(const game::TextMap<std::string>& texts);

// The player record as the game reads it.
game::UserInfoSheet PlayerSheet(const Player& player, const Config& config, int64_t now,
                                int32_t invitedCount);

}  // namespace server
