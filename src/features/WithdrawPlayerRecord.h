// The player record fetched again after a withdrawal ("data/GetUserDataWithDraw"): it replaces
// the one in use, as after a login.
#pragma once

#include "net/HttpCallBackArgs.h"

namespace game {

// Requests the player record; `redrawBalances` also redraws every balance when it arrives.
void RequestWithdrawPlayerRecord(bool redrawBalances);
// Takes the answer's record in place of the player record.
void ApplyWithdrawPlayerRecord(const HttpCallBackArgs& args, bool redrawBalances);

}  // namespace game
