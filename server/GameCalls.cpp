/*
 * Gathers the route groups into one lookup by path and runs a single call through it: find the
 * endpoint, parse the JSON, run the rule, and turn what it throws into a reply.
 */
#include "server/GameCalls.h"

#include "server/Accounts.h"
#include "server/Chips.h"
#include "server/DailyRewards.h"
#include "server/Events.h"
#include "server/GameData.h"
#include "server/Protocol.h"
#include "server/Rewards.h"
#include "server/Withdrawals.h"

namespace server {

// The event and game data endpoints hold a reference to the context, so it must outlive the
// returned map.
GameEndpoints MakeGameEndpoints(Context& context, Pages& pages) {
  Routes routes;
  AddAccountRoutes(routes, pages, context);
  AddRewardRoutes(routes, context);
  AddWithdrawalRoutes(routes, context);
  AddChipRoutes(routes, pages, context);
  AddDailyRewardRoutes(routes, context);
  AddEventRoutes(routes, context);
  AddGameDataRoutes(routes, context);
  GameEndpoints endpoints;
  // emplace keeps the first endpoint when two routes share a path.
  for (auto& [path, endpoint] : routes) endpoints.emplace(path, std::move(endpoint));
  return endpoints;
}

GameAnswer AnswerGameCall(const GameEndpoints& endpoints, std::string_view path,
                          std::string_view bodyJson, Call call) {
  GameAnswer answer;
  auto endpoint = endpoints.find(std::string(path));
  try {
    if (endpoint == endpoints.end()) {
      answer.status = 404;
      answer.code = code::kBadRequest;
      answer.reply = ErrorReply(answer.code, "接口不存在");
      return answer;
    }
    call.path = std::string(path);
    call.body = ParseBodyJson(bodyJson);
    answer.reply = endpoint->second(call);
  } catch (const Refusal& refusal) {
    // A refusal leaves the HTTP status at 200; only the envelope's code tells the game about it.
    answer.code = refusal.code();
    answer.reply = ErrorReply(answer.code, refusal.what());
  } catch (const BadRequest& bad) {
    answer.status = 400;
    answer.code = code::kBadRequest;
    answer.reply = ErrorReply(answer.code, "请求格式错误");
    answer.reason = bad.what();
  } catch (const std::exception& e) {
    answer.status = 500;
    answer.code = code::kServerError;
    answer.reply = ErrorReply(answer.code, "服务器繁忙，请稍后再试");
    answer.error = e.what();
  }
  // Reached after an error too, so a player identified before the failure is still reported.
  answer.playerId = call.playerId;
  return answer;
}

}  // namespace server
