// Registration and login, the game configuration, the share address, the online-time refresh
// with its account notices, and the invite page the share address opens.
#pragma once

#include "server/Endpoint.h"

namespace server {

void AddAccountRoutes(Routes& routes, Pages& pages, Context& context);

// Compares dotted version texts number by number ("1.0.10" is above "1.0.9"); a part that is
// not a number counts as 0.
int CompareVersions(std::string_view a, std::string_view b);

// Registers a new player (or signs in the one with this openid again, with a new token) as
// the register request does, without the WeChat check; `inviterId` (0 for none) is kept for a
// new player only. The sample-request mode uses it too.
Player RegisterPlayer(StoreTx& tx, const Config& config, const std::string& openid,
                      const std::string& unionid, const std::string& nickname,
                      const std::string& headurl, int64_t now, int64_t inviterId = 0);

}  // namespace server
