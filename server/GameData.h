// The game's own record of the player (farm, tasks, guide progress), which the game encodes
// itself: kept as the text it sends ("Data/Save") and handed back ("data/GetGameData").
#pragma once

#include "server/Endpoint.h"

namespace server {

void AddGameDataRoutes(Routes& routes, Context& context);

}  // namespace server
