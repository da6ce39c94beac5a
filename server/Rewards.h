// Every grant the game asks for, decided here and never taken from the request:
// - rewarded videos: "Game/RewardVideoFirst" issues a one-time key for the ad about to play,
//   within the daily allowance and after the cool-down; "Game/RewardVideoCheck" accepts that
//   key once (with the ad key it was issued for, the request signature and, when protected
//   requests are on, the risk-control token) and pays the event's reward, the sign-in, the
//   lucky-wheel prize or the daily-reward draw;
// - plain red envelopes ("/Game/NormalGetRed") per event with daily caps;
// - diamonds and experience ("/Game/NormalGetRes"), amounts checked per event;
// - the guide's red envelope ("Game/GameGuide"), paid once per player.
#pragma once

#include "server/Endpoint.h"

namespace server {

void AddRewardRoutes(Routes& routes, Context& context);

}  // namespace server
