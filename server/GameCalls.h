// The game's endpoints without the HTTP around them: every route by path, and one call run
// from its decrypted body to the reply envelope, with what an endpoint throws turned into the
// error reply the listener sends. Tests and the fuzz target drive the server through here,
// without a socket.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "server/Endpoint.h"

namespace server {

using GameEndpoints = std::unordered_map<std::string, Endpoint>;

// Every game endpoint by its path ("Game/WithDrawal", "/Game/NormalGetRed"); the stand-ins'
// pages the routes bring go to `pages`.
GameEndpoints MakeGameEndpoints(Context& context, Pages& pages);

struct GameAnswer {
  int status = 200;        // 200, 400 for a malformed request, 404, 500
  std::string code = "0";  // the envelope's code
  std::string reply;       // the envelope
  std::string reason;      // what was malformed (never a value), for the log
  std::string error;       // what failed inside the server (status 500), for the log
  int64_t playerId = 0;
};

// Runs the endpoint of `path` on a body already decrypted (`bodyJson`); `call` carries the
// headers and the time, its path and body are filled in here.
GameAnswer AnswerGameCall(const GameEndpoints& endpoints, std::string_view path,
                          std::string_view bodyJson, Call call);

}  // namespace server
