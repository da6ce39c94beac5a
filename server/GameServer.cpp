#include "server/GameServer.h"

#include <httplib.h>
#include <sys/socket.h>

#include <atomic>
#include <chrono>
#include <fstream>

#include "server/Accounts.h"
#include "server/PageFiles.h"
#include "server/Chips.h"
#include "server/DailyRewards.h"
#include "server/Events.h"
#include "server/GameData.h"
#include "server/Protocol.h"
#include "server/QrStandIn.h"
#include "server/Rewards.h"
#include "server/WeChatStandIn.h"
#include "server/Withdrawals.h"

namespace server {

// httplib's server, with the listen queue widened: the library listens with a backlog of 5,
// which makes a burst of new connections wait for SYN retries.
class Listener : public httplib::Server {
 public:
  void WidenBacklog(int backlog) { ::listen(svr_sock_, backlog); }
};

namespace {

constexpr std::string_view kJson = "application/json; charset=utf-8";
constexpr int kBacklog = 1024;

int64_t MicrosSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() -
                                                               start)
      .count();
}

// "POST /data/GetUserData 200 code=0 user=100001 312us in=488 out=903": no query, no header,
// no body, so nothing secret reaches the log.
std::string LogLine(const httplib::Request& req, int status, std::string_view code, int64_t user,
                    int64_t micros, size_t in, size_t out) {
  std::string line = req.method + " " + req.path + " " + std::to_string(status);
  if (!code.empty()) line += " code=" + std::string(code);
  if (user != 0) line += " user=" + std::to_string(user);
  line +=
      " " + std::to_string(micros) + "us in=" + std::to_string(in) + " out=" + std::to_string(out);
  return line;
}

void SendFile(httplib::Response& res, const std::string& path, const std::string& type) {
  auto file = std::make_shared<std::ifstream>(path, std::ios::binary);
  file->seekg(0, std::ios::end);
  auto size = static_cast<size_t>(file->tellg());
  res.set_content_provider(
      size, type.c_str(), [file](size_t offset, size_t length, httplib::DataSink& sink) {
        char buffer[64 * 1024];
        file->seekg(static_cast<std::streamoff>(offset));
        file->read(buffer, static_cast<std::streamsize>(std::min(length, sizeof buffer)));
        std::streamsize got = file->gcount();
        if (got <= 0) return false;
        sink.write(buffer, static_cast<size_t>(got));
        return true;
      });
}

}  // namespace

GameServer::GameServer(const Config& config, Store& store, const Clock& clock, RequestLog& log)
    : context_{config, store, clock}, log_(log), listener_(std::make_unique<Listener>()) {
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
  Install();
}

GameServer::~GameServer() {
  Stop();
}

void GameServer::Install() {
  Listener& http = *listener_;
  const Config& config = context_.config;
  http.set_tcp_nodelay(true);  // without it every reply waits for the delayed ACK (40 ms)
  http.set_keep_alive_max_count(100000);
  http.set_keep_alive_timeout(5);
  http.set_read_timeout(10);
  http.set_write_timeout(10);
  http.set_payload_max_length(config.maxRequestBytes);
  int threads = config.threads;
  http.new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<size_t>(threads)); };

  // Game endpoints: a form post whose "body" is read here, so its size is ours to limit.
  auto handleGame = [this](const httplib::Request& req, httplib::Response& res,
                           const std::string* form, bool tooLarge) {
    auto start = std::chrono::steady_clock::now();
    std::string path = req.path.substr(1);  // "//Game/…" keeps one "/"
    std::string reply;
    std::string_view code = code::kOk;
    std::string refusalCode;
    std::string reason;
    int status = 200;
    Call call;
    auto endpoint = endpoints_.find(path);
    try {
      if (endpoint == endpoints_.end()) {
        status = 404;
        code = code::kBadRequest;
        reply = ErrorReply(code, "接口不存在");
      } else if (tooLarge) {
        status = 413;
        code = code::kBadRequest;
        reply = ErrorReply(code, "请求过大");
      } else {
        if (!form) throw BadRequest("no body");
        call.path = path;
        call.hexBody = FormField(*form, "body");
        call.body = ParseBodyJson(DecryptBody(call.hexBody, req.get_header_value("key")));
        call.hasAuthorization = req.has_header("authorization");
        call.authorization = req.get_header_value("authorization");
        call.riskToken = req.get_header_value("wToken");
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
    res.status = status;
    res.set_content(reply, std::string(kJson).c_str());
    std::string line = LogLine(req, status, code, call.playerId, MicrosSince(start),
                               form ? form->size() : 0, reply.size());
    if (!reason.empty()) line += " (" + reason + ")";
    log_.Line(line);
  };

  http.Post(R"(/.*)", [handleGame](const httplib::Request& req, httplib::Response& res,
                                   const httplib::ContentReader& reader) {
    std::string form;
    bool tooLarge = false;
    bool complete = reader([&](const char* data, size_t length) {
      form.append(data, length);
      return true;
    });
    if (!complete) tooLarge = res.status == 413;
    handleGame(req, res, complete ? &form : nullptr, tooLarge);
  });
  http.Post(R"(/.*)", [handleGame](const httplib::Request& req, httplib::Response& res) {
    handleGame(req, res, nullptr, false);  // a post without a body
  });

  http.Get(R"(/.*)", [this](const httplib::Request& req, httplib::Response& res) {
    auto start = std::chrono::steady_clock::now();
    PageRequest request;
    // Pages are reached with "//" too (a base address ending in "/" joined to "/path").
    request.path = req.path.substr(std::min(req.path.find_first_not_of('/'), req.path.size()));
    for (const auto& [key, value] : req.params) request.params.emplace_back(key, value);
    if (size_t q = req.target.find('?'); q != std::string::npos)
      request.query = req.target.substr(q + 1);
    request.now = context_.clock.Now();
    Page page;
    if (request.path == "healthz") {
      page.contentType = std::string(kJson);
      page.body = ErrorReply(code::kOk, "ok");
    } else {
      page = Page::Error(404, "not found");
      for (const auto& [prefix, handler] : pages_) {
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
    res.status = page.status;
    if (!page.filePath.empty())
      SendFile(res, page.filePath, page.contentType);
    else
      res.set_content(page.body, page.contentType.c_str());
    log_.Line(LogLine(req, page.status, {}, 0, MicrosSince(start), 0, page.body.size()));
  });

  // Errors the library answers itself (no route, a broken request line) still come back as
  // an envelope; a reply that already has a body keeps it.
  http.set_error_handler(
      httplib::Server::HandlerWithResponse([](const httplib::Request&, httplib::Response& res) {
        if (!res.body.empty() || res.content_length_ > 0)
          return httplib::Server::HandlerResponse::Unhandled;
        res.set_content(ErrorReply(code::kBadRequest, "请求格式错误"), std::string(kJson).c_str());
        return httplib::Server::HandlerResponse::Handled;
      }));
  http.set_exception_handler(
      [this](const httplib::Request& req, httplib::Response& res, std::exception_ptr) {
        res.status = 500;
        res.set_content(ErrorReply(code::kServerError, "服务器繁忙，请稍后再试"),
                        std::string(kJson).c_str());
        log_.Line("error " + req.path + ": unexpected exception");
      });
}

int GameServer::Start(const std::string& host, int port) {
  int bound = port == 0 ? listener_->bind_to_any_port(host)
                        : (listener_->bind_to_port(host, port) ? port : -1);
  if (bound <= 0) throw std::runtime_error("cannot listen on " + host + ":" + std::to_string(port));
  listener_->WidenBacklog(kBacklog);
  auto finished = std::make_shared<std::atomic<bool>>(false);
  serving_ = std::thread([this, finished] {
    listener_->listen_after_bind();
    finished->store(true);
  });
  // Connections are already queued by the bound socket; wait until they are also being
  // accepted, so Stop cannot come before the serving loop has started.
  while (!listener_->is_running() && !finished->load()) std::this_thread::yield();
  log_.Line("listening on " + host + ":" + std::to_string(bound));
  return bound;
}

void GameServer::RequestStop() {
  listener_->stop();
}

void GameServer::Stop() {
  if (!serving_.joinable()) return;
  listener_->stop();
  serving_.join();
  log_.Line("stopped");
}

void GameServer::Wait() {
  if (!serving_.joinable()) return;
  serving_.join();
  log_.Line("stopped");
}

}  // namespace server
