// A stand-in for the WeChat open platform on the game server's listener, for development and
// tests:
//   "dev/wx/authorize?identity=NAME"  a one-time authorization code for the test identity
//                                     NAME (what the desktop host hands the game);
//   "sns/oauth2/access_token?appid=&secret=&code=&grant_type=authorization_code"
//                                     the access token, openid and unionid of a code, after
//                                     checking the app id and secret;
//   "sns/userinfo?access_token=&openid=" the nickname and head image address;
//   "wx/headimg/<openid>.png"         the head image.
// A name always maps to the same openid, so a test identity keeps its account.
#pragma once

#include "server/Endpoint.h"

namespace server {

void AddWeChatPages(Pages& pages, Context& context);

// The openid and unionid the stand-in gives a test identity.
std::string StandInOpenId(const Config& config, std::string_view identity);
std::string StandInUnionId(const Config& config, std::string_view identity);

}  // namespace server
