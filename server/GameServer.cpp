/*
 * Turns HTTP requests into game replies or pages and logs the outcome. The constructor builds the
 * path lookup and gives the listener two callbacks. HandleQuick serves the I/O thread: it answers
 * the health check, runs POST calls as fibers when store reads never wait, and returns false for
 * the rest, which go to Handle. Handle sends POST and refused requests to HandleGame and GET to
 * HandlePage. Endpoints reach the store through the FiberStore in context_, so a write on a fiber
 * frees the thread until it is committed.
 */
#include "server/GameServer.h"

#include <chrono>

#include "server/Accounts.h"
#include "server/Chips.h"
#include "server/DailyRewards.h"
#include "server/Events.h"
#include "server/Fiber.h"
#include "server/GameData.h"
#include "server/HttpListener.h"
#include "server/PageFiles.h"
#include "server/Protocol.h"
#include "server/QrStandIn.h"
#include "server/Rewards.h"
#include "server/WeChatStandIn.h"
#include "server/Withdrawals.h"

namespace server {
namespace {

constexpr std::string_view kJson = "application/json; charset=utf-8";

// Uses the steady clock, so setting the system time cannot distort a duration.
int64_t MicrosSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() -
                                                               start)
      .count();
}

// "POST /data/GetUserData 200 code=0 user=100001 312us in=488 out=903": no query, no header,
// no body, so nothing secret reaches the log.
std::string LogLine(const HttpRequest& req, int status, std::string_view code, int64_t user,
                    int64_t micros, size_t in, size_t out) {
  std::string line = req.method + " " + req.path + " " + std::to_string(status);
  // Pages pass an empty code and user 0, and both parts are then left out of the line.
  if (!code.empty()) line += " code=" + std::string(code);
  if (user != 0) line += " user=" + std::to_string(user);
  line +=
      " " + std::to_string(micros) + "us in=" + std::to_string(in) + " out=" + std::to_string(out);
  return line;
}

HttpResponse JsonResponse(int status, std::string body) {
  HttpResponse response;
  response.status = status;
  response.contentType = std::string(kJson);
  response.body = std::move(body);
  return response;
}

// A missing header and an empty one look the same here; use Header where the difference matters.
std::string HeaderOrEmpty(const HttpRequest& request, std::string_view name) {
  const std::string* value = request.Header(name);
  return value ? *value : std::string();
}

// The form's encrypted "body" decrypted and read, with the headers a rule checks. Throws
// BadRequest for a body that cannot be read.
void DecodeCall(const HttpRequest& req, const std::string& path, Call& call) {
  call.path = path;
  call.hexBody = FormField(req.body, "body");
  call.body = ParseBodyJson(DecryptBody(call.hexBody, HeaderOrEmpty(req, "key")));
  // Asked for directly, because hasAuthorization must tell a header sent empty from one not sent.
  const std::string* authorization = req.Header("authorization");
  call.hasAuthorization = authorization != nullptr;
  if (authorization) call.authorization = *authorization;
  call.riskToken = HeaderOrEmpty(req, "wToken");
}

// Pages are reached with "//" too (a base address ending in "/" joined to "/path").
std::string_view PagePath(std::string_view path) {
  // For a path of slashes only, the search gives npos and min turns it into the size: "//healthz"
  // gives "healthz", "/" gives an empty path.
  return path.substr(std::min(path.find_first_not_of('/'), path.size()));
}

ListenerSettings ListenerSettingsOf(const Config& config) {
  ListenerSettings s;
  s.ioThreads = config.http.ioThreads;
  s.workers = config.threads;
  s.maxHeaderBytes = config.http.maxHeaderBytes;
  s.maxBodyBytes = config.maxRequestBytes;
  s.idleSeconds = config.http.idleSeconds;
  s.headerTimeoutMs = config.http.headerTimeoutMs;
  s.bodyTimeoutMs = config.http.bodyTimeoutMs;
  s.writeTimeoutMs = config.http.writeTimeoutMs;
  s.maxConnectionsPerAddress = config.http.maxConnectionsPerAddress;
  return s;
}

}  // namespace

// Members are initialised in the order they are declared: store_ comes before context_, so the
// rules are given the fiber-aware store and not the plain one.
GameServer::GameServer(const Config& config, Store& store, const Clock& clock, RequestLog& log)
    : store_(store), context_{config, store_, clock}, log_(log) {
  Routes routes;
  AddAccountRoutes(routes, pages_, context_);
  AddRewardRoutes(routes, context_);
  AddWithdrawalRoutes(routes, context_);
  AddChipRoutes(routes, pages_, context_);
  AddDailyRewardRoutes(routes, context_);
  AddEventRoutes(routes, context_);
  AddGameDataRoutes(routes, context_);
  AddPageFiles(pages_, context_);
  if (config.wechatStandIn) AddWeChatPages(pages_, context_);
  if (config.qrStandIn) AddQrPages(pages_, context_);
  for (auto& [path, endpoint] : routes) endpoints_.emplace(path, std::move(endpoint));
  // Made last, because both callbacks use the endpoints and pages filled above. Nothing is served
  // until Start.
  listener_ = std::make_unique<HttpListener>(
      ListenerSettingsOf(config), [this](HttpRequest& request) { return Handle(request); },
      [this](std::shared_ptr<const HttpRequest> request, HttpListener::Responder responder) {
        return HandleQuick(std::move(request), std::move(responder));
      });
}

GameServer::~GameServer() {
  // Serving must end first: endpoints_ and pages_ are declared after listener_, so they are
  // destroyed before it while its callbacks still refer to them.
  Stop();
}

HttpResponse GameServer::Handle(const HttpRequest& request) {
  try {
    // A refused request goes to HandleGame whatever its method, so that its refusedStatus becomes
    // the reply.
    if (request.method == "POST" || request.refusedStatus != 0) return HandleGame(request);
    if (request.method == "GET") return HandlePage(request);
    log_.Line(LogLine(request, 405, code::kBadRequest, 0, 0, request.body.size(), 0));
    return JsonResponse(405, ErrorReply(code::kBadRequest, "请求格式错误"));
  } catch (const std::exception& e) {
    log_.Line("error " + request.path + ": " + e.what());
  } catch (...) {
    log_.Line("error " + request.path + ": unexpected exception");
  }
  return JsonResponse(500, ErrorReply(code::kServerError, "服务器繁忙，请稍后再试"));
}

bool GameServer::HandleQuick(std::shared_ptr<const HttpRequest> request,
                             HttpListener::Responder responder) {
  if (request->method == "GET") {
    // The health check is answered at once; the pages read files or wait on the store.
    if (PagePath(request->path) != "healthz") return false;
    responder.reply(Handle(*request));
    return true;
  }
  // FiberStore suspends only for Write; its Read runs straight on the calling thread, so a store
  // whose reads can wait would hold up the other connections.
  if (request->method != "POST" || !store_.ReadsNeverWait()) return false;
  Fiber::Post post = responder.post;
  try {
    // Start returns as soon as the fiber first waits, possibly before the reply exists. The fiber
    // therefore holds its own share of the request and owns the reply function.
    Fiber::Start([this, request, reply = std::move(responder.reply)] { reply(Handle(*request)); },
                 std::move(post));
  } catch (const std::bad_alloc&) {
    // A fiber drops what its body throws, so this bad_alloc comes from before the body ran, and no
    // second answer can follow.
    return false;  // no stack for a fiber: a worker takes it
  }
  return true;
}

// Game endpoints: a form post whose "body" is read here.
HttpResponse GameServer::HandleGame(const HttpRequest& req) {
  auto start = std::chrono::steady_clock::now();
  std::string path =
      req.path.substr(std::min<size_t>(1, req.path.size()));  // "//Game/…" keeps one "/"
  std::string reply;
  std::string_view code = code::kOk;
  // Holds the refusal's code outside the handler: code is only a view, and it is still read for
  // the log after the exception is gone.
  std::string refusalCode;
  std::string reason;
  int status = 200;
  Call call;
  auto endpoint = endpoints_.find(path);
  try {
    // Refused requests and unknown paths are answered without decrypting the body.
    if (req.refusedStatus == 413) {
      status = 413;
      code = code::kBadRequest;
      reply = ErrorReply(code, "请求过大");
    } else if (req.refusedStatus != 0) {
      status = req.refusedStatus;
      code = code::kBadRequest;
      reply = ErrorReply(code, "请求格式错误");
      reason = status == 431 ? "header too large" : "unreadable request";
    } else if (endpoint == endpoints_.end()) {
      status = 404;
      code = code::kBadRequest;
      reply = ErrorReply(code, "接口不存在");
    } else {
      DecodeCall(req, path, call);
      // Read once, so the whole rule works with a single time.
      call.now = context_.clock.Now();
      reply = endpoint->second(call);
    }
  } catch (const Refusal& refusal) {
    refusalCode = refusal.code();
    code = refusalCode;
    reply = ErrorReply(code, refusal.what());
  } catch (const BadRequest& bad) {
    status = 400;
    code = code::kBadRequest;
    reply = ErrorReply(code, "请求格式错误");
    // The reason names what is wrong (a member, the padding), never a value.
    reason = bad.what();
  } catch (const std::exception& e) {
    status = 500;
    code = code::kServerError;
    reply = ErrorReply(code, "服务器繁忙，请稍后再试");
    log_.Line("error " + path + ": " + e.what());
  }
  // Built before the reply is moved into the response, as it needs the reply's size.
  std::string line =
      LogLine(req, status, code, call.playerId, MicrosSince(start), req.body.size(), reply.size());
  if (!reason.empty()) line += " (" + reason + ")";
  log_.Line(line);
  return JsonResponse(status, std::move(reply));
}

HttpResponse GameServer::HandlePage(const HttpRequest& req) {
  auto start = std::chrono::steady_clock::now();
  PageRequest request;
  request.path = std::string(PagePath(req.path));
  request.params = req.params;
  request.query = req.query;
  request.now = context_.clock.Now();
  Page page;
  if (request.path == "healthz") {
    page.contentType = std::string(kJson);
    page.body = ErrorReply(code::kOk, "ok");
  } else {
    page = Page::Error(404, "not found");
    for (const auto& [prefix, handler] : pages_) {
      // A key ending in "/" takes the longer paths under it, but not the bare key: "a/" matches
      // "a/b" and not "a/". Other keys must match exactly. The first match answers, and keys must
      // not be empty because of back().
      bool matches = prefix.back() == '/'
                         ? request.path.starts_with(prefix) && request.path.size() > prefix.size()
                         : request.path == prefix;
      if (!matches) continue;
      try {
        page = handler(request);
      } catch (const std::exception& e) {
        page = Page::Error(500, "server error");
        log_.Line("error " + request.path + ": " + e.what());
      }
      break;
    }
  }
  log_.Line(LogLine(req, page.status, {}, 0, MicrosSince(start), 0, page.body.size()));
  HttpResponse response;
  response.status = page.status;
  response.contentType = std::move(page.contentType);
  response.body = std::move(page.body);
  response.filePath = std::move(page.filePath);
  return response;
}

int GameServer::Start(const std::string& host, int port) {
  int bound = listener_->Start(host, port);
  // Logs the bound port, which differs from the argument when that is 0.
  log_.Line("listening on " + host + ":" + std::to_string(bound));
  return bound;
}

void GameServer::RequestStop() {
  // Writes no log line; Wait does so once serving has ended.
  listener_->RequestStop();
}

void GameServer::Stop() {
  // Lets the destructor call this on a server that was never started, without logging a stop.
  if (!listener_->running()) return;
  listener_->Stop();
  log_.Line("stopped");
}

void GameServer::Wait() {
  if (!listener_->running()) return;
  listener_->Wait();
  log_.Line("stopped");
}

}  // namespace server
