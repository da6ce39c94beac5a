// idlefarm-load: a load generator for idlefarm-server that behaves as the game does. It
// registers N players through the protocol (the WeChat stand-in, then data/Register), then
// replays a mix of the game's requests open-loop: requests are due at Poisson times whatever
// the server does, and a request's latency is counted from when it was due, so a server that
// falls behind shows it. Three connection modes: "game" (a new connection per request, left
// open after the reply, as the game's HTTP client leaves it, up to --open-limit open),
// "close" (a new connection closed after the reply) and "pool" (--connections kept-alive
// connections). With --search it looks for the highest rate at p99 < 50 ms without errors.
#include <netinet/in.h>
#include <sys/resource.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <atomic>
#include <boost/asio.hpp>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <deque>
#include <iostream>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "data/records/LoginRecords.h"
#include "data/records/RecordJson.h"
#include "server/Protocol.h"
#include "server/RequestBuilder.h"

namespace {

namespace net = boost::asio;
using tcp = net::ip::tcp;
using Clock = std::chrono::steady_clock;

struct Options {
  std::string host = "127.0.0.1";
  int port = 19666;
  int players = 1000;
  std::string mix = "typical";
  std::string mode = "game";
  double rate = 1000;
  double seconds = 10;
  int connections = 64;
  int threads = 4;
  int openLimit = 15000;
  int sources = 16;  // loopback source addresses for new connections (127.0.1.x)
  bool search = false;
  double holdSeconds = 0;  // after a run, keep its connections open this long
  double searchStart = 2000;
  double warmupSeconds = 3;  // a first step at the start rate that the search does not count
  int retries = 1;           // a failing step is run again this often before the rate fails
  double p99GoalMs = 50;
  std::string sign, deviceSecret, appId, appSecret;
  std::string gameVer = "1.0.0";
};

// ---- The players and their requests ----------------------------------------------------------

struct PlayerIds {
  std::string userId;
  std::string token;
};

enum Kind {
  kRefresh,
  kEvent,
  kSave,
  kRed,
  kRes,
  kVideoFirst,
  kVideoCheck,
  kLogin,
  kHealth,
  kKinds
};
const char* const kKindNames[kKinds] = {
    "Data/RefreshOnlineTime", "Event/Record",      "Data/Save",
    "Game/NormalGetRed",      "Game/NormalGetRes", "Game/RewardVideoFirst",
    "Game/RewardVideoCheck",  "data/GetUserData",  "healthz"};

// Requests per player and hour. The typical mix is one online player as the game drives it:
// the online refresh every 120 s, a save every 300 s, ad events, red envelopes, resources
// and videos (each video is a RewardVideoFirst and a RewardVideoCheck), ~0.03 requests/s.
// The engaged mix is a player who taps everything and watches a video every two minutes.
// "healthz" only asks the server whether it is up: the ceiling of the generator, the kernel
// and the listener for the connection mode, with no rule and no database.
std::map<std::string, std::array<double, kKinds>> Mixes() {
  return {
      {"typical", {30, 34, 12, 12, 8, 6, 6, 0, 0}},
      {"engaged", {30, 120, 12, 60, 40, 30, 30, 6, 0}},
      {"healthz", {0, 0, 0, 0, 0, 0, 0, 0, 1}},
  };
}

std::string SaveData() {
  // A farm of about 5 KB, as the game's save sends it.
  std::string data = "{\"lands\":[";
  for (int i = 0; i < 60; ++i)
    data += std::string(i ? "," : "") + "{\"id\":" + std::to_string(i) +
            ",\"plant\":\"cow\",\"level\":7,\"grown\":1700000000,\"count\":12,\"pad\":\"" +
            std::string(24, 'x') + "\"}";
  data += "]}";
  return data;
}

struct Built {
  std::string text;  // the whole HTTP request
};

class RequestFactory {
 public:
  explicit RequestFactory(const Options& options) : options_(options), save_(SaveData()) {}

  std::string Make(Kind kind, const PlayerIds& p, bool close, uint64_t n,
                   const std::string& skey = {}) const {
    if (kind == kHealth)
      return "GET /healthz HTTP/1.1\r\nHost: " + options_.host + "\r\n" +
             (close ? "Connection: close\r\n" : "") + "\r\n";
    std::string v = "verifyinfo=" + server::VerifyInfoText(p.userId, p.token, options_.gameVer);
    std::string address;
    switch (kind) {
      case kRefresh:
        address = "Data/RefreshOnlineTime?" + v;
        break;
      case kEvent: {
        static const char* const kEvents[] = {"OnBannerAdShow", "OnInterAdShow", "UIRewardVideo"};
        address = "Event/Record?" + v + "&Type=" + kEvents[n % 3] + "&VideoID=945000001";
        break;
      }
      case kSave:
        address = "Data/Save?" + v + "&data=" + save_;
        break;
      case kRed:
        address = "Game/NormalGetRed?" + v + "&Type=CommonGetCows";
        break;
      case kRes:
        address = "Game/NormalGetRes?" + v + "&Type=CommonCrabBubble&ResType=0&Num=3";
        break;
      case kVideoFirst:
        address = "Game/RewardVideoFirst?" + v + "&adId=" + VideoAd(n);
        break;
      case kVideoCheck:
        address = "Game/RewardVideoCheck?" + v +
                  "&Type=UIRewardVideo&ADSource=pangle&Time=" + std::to_string(std::time(nullptr)) +
                  "&Key=" + VideoAd(n) + "&VideoID=945000001&skey=" + skey +
                  "&sign=" + options_.sign;
        break;
      case kLogin: {
        game::ReturningPlayerLogin login;
        login.UserID = p.userId;
        login.TokenID = p.token;
        login.game_ver = options_.gameVer;
        address = "data/GetUserData?verifyinfo=" + game::DumpRecord(login);
        break;
      }
      default:
        break;
    }
    server::BuiltRequest request = server::BuildRequest(address, p.userId, p.token);
    std::string form = "body=" + request.body;
    std::string text = "POST /" + request.path + " HTTP/1.1\r\nHost: " + options_.host +
                       "\r\nkey: " + request.key + "\r\nauthorization: " + request.authorization +
                       "\r\n";
    if (kind == kVideoCheck && !options_.deviceSecret.empty())
      text += "wToken: " + server::RiskToken(request.body, options_.deviceSecret) + "\r\n";
    text += "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
            std::to_string(form.size()) + "\r\n";
    if (close) text += "Connection: close\r\n";
    text += "\r\n";
    text += form;
    return text;
  }

  static std::string VideoAd(uint64_t n) {
    return "ad" + std::to_string(n) + "f0e1d2c3b4a5968778695a4b3c2d1e0f";
  }

 private:
  const Options& options_;
  std::string save_;
};

// ---- A small blocking HTTP client for registration --------------------------------------------

struct Reply {
  int status = 0;
  std::string body;
};

// Splits "HTTP/1.1 200 OK\r\n…Content-Length: n\r\n\r\n" into status and body length.
bool ParseHead(std::string_view head, int& status, size_t& length) {
  if (head.size() < 12) return false;
  status = std::atoi(std::string(head.substr(9, 3)).c_str());
  length = 0;
  size_t at = 0;
  while ((at = head.find("\r\n", at)) != std::string_view::npos) {
    at += 2;
    std::string_view rest = head.substr(at);
    if (rest.size() > 15 && strncasecmp(rest.data(), "content-length:", 15) == 0)
      length =
          std::strtoul(std::string(rest.substr(15, rest.find("\r\n") - 15)).c_str(), nullptr, 10);
  }
  return status > 0;
}

// The text of the reply's first member `name` ("code", "skey"), or none.
std::optional<std::string> TextField(const std::string& body, const std::string& name) {
  const std::string head = "\"" + name + "\":\"";
  size_t at = body.find(head);
  if (at == std::string::npos) return std::nullopt;
  at += head.size();
  return body.substr(at, body.find('"', at) - at);
}

class BlockingClient {
 public:
  BlockingClient(const Options& options) : options_(options), socket_(io_) {}

  Reply Send(const std::string& request) {
    for (int attempt = 0; attempt < 2; ++attempt) {
      try {
        if (!socket_.is_open()) {
          socket_.connect(tcp::endpoint(net::ip::make_address(options_.host),
                                        static_cast<unsigned short>(options_.port)));
          socket_.set_option(tcp::no_delay(true));
        }
        net::write(socket_, net::buffer(request));
        size_t headEnd = net::read_until(socket_, net::dynamic_buffer(buffer_), "\r\n\r\n");
        Reply reply;
        size_t length = 0;
        if (!ParseHead(std::string_view(buffer_).substr(0, headEnd), reply.status, length))
          throw std::runtime_error("bad reply");
        if (buffer_.size() < headEnd + length)
          net::read(socket_, net::dynamic_buffer(buffer_),
                    net::transfer_exactly(headEnd + length - buffer_.size()));
        reply.body = buffer_.substr(headEnd, length);
        buffer_.erase(0, headEnd + length);
        return reply;
      } catch (const std::exception&) {
        boost::system::error_code ignored;
        socket_.close(ignored);
        buffer_.clear();
        if (attempt == 1) throw;
      }
    }
    return {};
  }

  Reply Get(const std::string& target) {
    return Send("GET " + target + " HTTP/1.1\r\nHost: " + options_.host + "\r\n\r\n");
  }

 private:
  const Options& options_;
  net::io_context io_;
  tcp::socket socket_;
  std::string buffer_;
};

// Registers players "load-<n>" as a new player of the game would, through the WeChat stand-in.
std::vector<PlayerIds> RegisterPlayers(const Options& options) {
  std::vector<PlayerIds> players(static_cast<size_t>(options.players));
  std::atomic<int> next = 0, failed = 0;
  auto start = Clock::now();
  std::vector<std::thread> threads;
  for (int t = 0; t < 32; ++t)
    threads.emplace_back([&] {
      BlockingClient client(options);
      for (int i; (i = next++) < options.players;) {
        try {
          std::string identity = "load-" + std::to_string(i);
          Reply code = client.Get("/dev/wx/authorize?identity=" + identity);
          Reply token = client.Get("/sns/oauth2/access_token?appid=" + options.appId +
                                   "&secret=" + options.appSecret + "&code=" + code.body +
                                   "&grant_type=authorization_code");
          auto info = game::ParseRecord<game::WXLoginInfo>(token.body);
          game::NewPlayerLogin login;
          login.openid = info.openid;
          login.unionid = info.unionid;
          login.nickname = identity;
          login.access_token = info.access_token;
          login.refresh_token = info.refresh_token;
          login.channel = "1001";
          login.deviceno = "86000000" + std::to_string(1000000 + i);
          login.Fatherid = "1";
          login.game_ver = options.gameVer;
          login.session = "load";
          auto built = server::BuildRequest("data/Register?verifyinfo=" + game::DumpRecord(login));
          std::string form = "body=" + built.body;
          Reply reply = client.Send("POST /data/Register HTTP/1.1\r\nHost: " + options.host +
                                    "\r\nkey: " + built.key +
                                    "\r\nContent-Type: application/x-www-form-urlencoded"
                                    "\r\nContent-Length: " +
                                    std::to_string(form.size()) + "\r\n\r\n" + form);
          auto json = nlohmann::json::parse(reply.body);
          auto& data = json.at("data");
          auto text = [](const nlohmann::json& j) {
            return j.is_string() ? j.get<std::string>() : j.dump();
          };
          players[static_cast<size_t>(i)] = {text(data.at("UserID")), text(data.at("TokenID"))};
        } catch (const std::exception& e) {
          if (failed++ < 3) std::cerr << "registration failed: " << e.what() << "\n";
        }
      }
    });
  for (auto& thread : threads) thread.join();
  if (failed > 0) throw std::runtime_error(std::to_string(failed.load()) + " registrations failed");
  double took = std::chrono::duration<double>(Clock::now() - start).count();
  std::printf("registered %d players in %.1f s (%.0f players/s)\n", options.players, took,
              options.players / took);
  return players;
}

// ---- The open-loop run ------------------------------------------------------------------------

struct Sample {
  uint32_t micros;
  uint8_t kind;
};

struct Totals {
  std::vector<Sample> samples;
  std::vector<uint32_t> sendLags;  // from when a request was due to when it was written out
  uint64_t errors = 0;             // no reply, or a status other than 200
  uint64_t refusals = 0;           // an envelope whose code is not "0" (a rule said no)
  uint64_t overload = 0;           // requests the generator dropped: too many outstanding
  uint64_t connects = 0;
  std::map<std::string, uint64_t> failures;  // errors by what failed: "connect: …", "status 503"
  std::map<std::string, uint64_t> refusalsBy;  // by endpoint and code: "Data/Save 2001"
  double seconds = 0;
};

class Worker;

// One connection to the server, used by one request at a time.
struct Connection {
  explicit Connection(net::io_context& io) : socket(io) {}
  tcp::socket socket;
  std::string buffer;
};

struct Job {
  Kind kind;
  size_t player;
  Clock::time_point due;
  std::string request;
  uint64_t n;
};

class Worker {
 public:
  Worker(const Options& options, const RequestFactory& factory,
         const std::vector<PlayerIds>& players, const std::array<double, kKinds>& mix, double rate,
         int index, int openLimit, int poolSize)
      : options_(options),
        factory_(factory),
        players_(players),
        rate_(rate),
        index_(index),
        openLimit_(openLimit),
        poolSize_(poolSize),
        timer_(io_),
        random_(static_cast<uint32_t>(index * 7919 + 17)) {
    // Requests that are scheduled: every kind but the video check, which follows its first.
    std::vector<double> weights;
    double all = 0, scheduled = 0;
    for (int k = 0; k < kKinds; ++k) {
      all += mix[k];
      weights.push_back(k == kVideoCheck ? 0 : mix[k]);
      scheduled += weights.back();
    }
    pick_ = std::discrete_distribution<int>(weights.begin(), weights.end());
    scheduledRate_ = rate_ * scheduled / all;
    server_ = tcp::endpoint(net::ip::make_address(options.host),
                            static_cast<unsigned short>(options.port));
  }

  void Run(Clock::time_point start, Clock::time_point end) {
    start_ = start;
    end_ = end;
    next_ = start;
    if (options_.mode == "pool")
      for (int i = 0; i < poolSize_; ++i) OpenPooled();
    Tick();
    io_.run();
  }

  Totals& totals() { return totals_; }
  size_t open() const { return open_.size(); }

 private:
  void Tick() {
    auto now = Clock::now();
    std::exponential_distribution<double> gap(scheduledRate_);
    while (next_ <= now && next_ < end_) {
      Launch(static_cast<Kind>(pick_(random_)), next_);
      next_ +=
          std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(gap(random_)));
    }
    if (next_ >= end_) {
      finishedScheduling_ = true;
      MaybeFinish();
      return;
    }
    timer_.expires_at(std::min(next_, now + std::chrono::milliseconds(1)));
    timer_.async_wait([this](boost::system::error_code) { Tick(); });
  }

  // A request of a random player, or (a video's check) of the given one with its key.
  void Launch(Kind kind, Clock::time_point due, const Job* first = nullptr,
              const std::string& skey = {}) {
    if (outstanding_ > 20000) {
      ++totals_.overload;
      return;
    }
    ++outstanding_;
    auto job = std::make_shared<Job>();
    job->kind = kind;
    std::uniform_int_distribution<size_t> who(0, players_.size() - 1);
    job->player = first ? first->player : who(random_);
    job->due = due;
    job->n = first ? first->n : (static_cast<uint64_t>(index_) << 40) + ++counter_;
    job->request =
        factory_.Make(kind, players_[job->player], options_.mode == "close", job->n, skey);
    if (options_.mode == "pool") {
      pending_.push_back(job);
      DrainPool();
    } else {
      Connect(job);
    }
  }

  // ---- new connections (game and close modes)
  void Connect(std::shared_ptr<Job> job) {
    auto connection = std::make_shared<Connection>(io_);
    boost::system::error_code ec;
    connection->socket.open(tcp::v4(), ec);
    if (!ec && options_.sources > 0 && options_.host.starts_with("127.")) {
      // Many source addresses, each with its own ports, so new connections never run out.
      int one = 1;
      setsockopt(connection->socket.native_handle(), IPPROTO_IP, IP_BIND_ADDRESS_NO_PORT, &one,
                 sizeof one);
      std::string from = "127.0.1." + std::to_string(1 + (sourceTurn_++ % options_.sources));
      connection->socket.bind(tcp::endpoint(net::ip::make_address(from), 0), ec);
    }
    ++totals_.connects;
    connection->socket.async_connect(server_,
                                     [this, job, connection](boost::system::error_code ec) {
                                       if (ec) return Failed(job, "connect", ec);
                                       connection->socket.set_option(tcp::no_delay(true), ec);
                                       Exchange(job, connection, [this, connection](bool ok) {
                                         if (!ok || options_.mode == "close") {
                                           boost::system::error_code ignored;
                                           connection->socket.close(ignored);
                                           return;
                                         }
                                         // Left open as the game's client leaves it; the oldest go
                                         // past the limit.
                                         open_.push_back(connection);
                                         if (static_cast<int>(open_.size()) > openLimit_) {
                                           boost::system::error_code ignored;
                                           open_.front()->socket.close(ignored);
                                           open_.pop_front();
                                         }
                                       });
                                     });
  }

  // ---- kept-alive pool
  void OpenPooled() {
    auto connection = std::make_shared<Connection>(io_);
    boost::system::error_code ec;
    connection->socket.connect(server_, ec);
    if (ec) throw std::runtime_error("cannot connect to the server: " + ec.message());
    connection->socket.set_option(tcp::no_delay(true), ec);
    idle_.push_back(connection);
  }

  void DrainPool() {
    while (!pending_.empty() && !idle_.empty()) {
      auto job = pending_.front();
      pending_.pop_front();
      auto connection = idle_.back();
      idle_.pop_back();
      Exchange(job, connection, [this, connection](bool ok) {
        if (!ok) {
          boost::system::error_code ignored;
          connection->socket.close(ignored);
          auto fresh = std::make_shared<Connection>(io_);
          fresh->socket.connect(server_, ignored);
          fresh->socket.set_option(tcp::no_delay(true), ignored);
          idle_.push_back(fresh);
        } else {
          idle_.push_back(connection);
        }
        DrainPool();
      });
    }
  }

  // Writes the request, reads the reply, records it, then calls after(ok).
  template <class After>
  void Exchange(std::shared_ptr<Job> job, std::shared_ptr<Connection> connection, After after) {
    auto lag = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - job->due);
    totals_.sendLags.push_back(static_cast<uint32_t>(std::min<int64_t>(lag.count(), UINT32_MAX)));
    net::async_write(
        connection->socket, net::buffer(job->request),
        [this, job, connection, after](boost::system::error_code ec, size_t) {
          if (ec) {
            Failed(job, "write", ec);
            return after(false);
          }
          net::async_read_until(
              connection->socket, net::dynamic_buffer(connection->buffer), "\r\n\r\n",
              [this, job, connection, after](boost::system::error_code ec, size_t headEnd) {
                int status = 0;
                size_t length = 0;
                if (ec || !ParseHead(std::string_view(connection->buffer).substr(0, headEnd),
                                     status, length)) {
                  Failed(job, "read", ec ? ec : net::error::invalid_argument);
                  return after(false);
                }
                auto finish = [this, job, connection, after, status, headEnd, length] {
                  std::string body = connection->buffer.substr(headEnd, length);
                  connection->buffer.erase(0, headEnd + length);
                  Done(job, status, body);
                  after(true);
                };
                if (connection->buffer.size() >= headEnd + length) return finish();
                net::async_read(connection->socket, net::dynamic_buffer(connection->buffer),
                                net::transfer_exactly(headEnd + length - connection->buffer.size()),
                                [this, job, after, finish](boost::system::error_code ec, size_t) {
                                  if (ec) {
                                    Failed(job, "read", ec);
                                    return after(false);
                                  }
                                  finish();
                                });
              });
        });
  }

  void Failed(const std::shared_ptr<Job>& job, const char* stage, boost::system::error_code ec) {
    ++totals_.failures[std::string(stage) + ": " + ec.message()];
    Done(job, 0, "");
  }

  void Done(const std::shared_ptr<Job>& job, int status, const std::string& body) {
    --outstanding_;
    auto micros = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - job->due);
    totals_.samples.push_back({static_cast<uint32_t>(std::min<int64_t>(micros.count(), UINT32_MAX)),
                               static_cast<uint8_t>(job->kind)});
    if (status != 200) {
      ++totals_.errors;
      if (status != 0) ++totals_.failures["status " + std::to_string(status)];
    } else if (std::optional<std::string> code = TextField(body, "code"); code != "0") {
      ++totals_.refusals;
      ++totals_.refusalsBy[std::string(kKindNames[job->kind]) + " " + code.value_or("?")];
    } else if (job->kind == kVideoFirst) {
      // The check follows the first at once, with the key it gave.
      if (std::optional<std::string> skey = TextField(body, "skey"); skey && Clock::now() < end_)
        Launch(kVideoCheck, Clock::now(), job.get(), *skey);
    }
    MaybeFinish();
  }

  void MaybeFinish() {
    if (!finishedScheduling_ || outstanding_ > 0) return;
    totals_.seconds = std::chrono::duration<double>(Clock::now() - start_).count();
    // Leave the open connections for the next run of this worker's thread to close.
    for (auto& connection : idle_) {
      boost::system::error_code ignored;
      connection->socket.close(ignored);
    }
    idle_.clear();
    timer_.cancel();
    io_.stop();
  }

  const Options& options_;
  const RequestFactory& factory_;
  const std::vector<PlayerIds>& players_;
  double rate_, scheduledRate_ = 0;
  int index_;
  int openLimit_;
  int poolSize_;
  net::io_context io_;
  net::steady_timer timer_;
  tcp::endpoint server_;
  std::mt19937_64 random_;
  std::discrete_distribution<int> pick_;
  Clock::time_point start_, end_, next_;
  bool finishedScheduling_ = false;
  int64_t outstanding_ = 0;
  uint64_t counter_ = 0, sourceTurn_ = 0;
  std::deque<std::shared_ptr<Connection>> open_;
  std::vector<std::shared_ptr<Connection>> idle_;
  std::deque<std::shared_ptr<Job>> pending_;
  Totals totals_;
};

struct Result {
  double rate = 0, achieved = 0;
  double p50 = 0, p99 = 0, max = 0;
  double sendLagP99 = 0;  // the generator's own share of the latency (and the connect's)
  double kindP99[kKinds] = {};
  uint64_t count = 0, errors = 0, refusals = 0, overload = 0;
  std::map<std::string, uint64_t> failures, refusalsBy;
  bool Passes(double goalMs) const { return errors == 0 && overload == 0 && p99 < goalMs; }
};

double Percentile(std::vector<uint32_t>& v, double q) {
  if (v.empty()) return 0;
  size_t at = static_cast<size_t>(q * static_cast<double>(v.size() - 1));
  std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(at), v.end());
  return v[at] / 1000.0;
}

Result RunAt(const Options& options, const RequestFactory& factory,
             const std::vector<PlayerIds>& players, double rate) {
  auto mix = Mixes().at(options.mix);
  std::vector<std::unique_ptr<Worker>> workers;
  int threads = std::max(1, options.threads);
  for (int i = 0; i < threads; ++i)
    workers.push_back(std::make_unique<Worker>(options, factory, players, mix, rate / threads, i,
                                               options.openLimit / threads,
                                               std::max(1, options.connections / threads)));
  auto start = Clock::now() + std::chrono::milliseconds(100);
  auto end = start + std::chrono::duration_cast<Clock::duration>(
                         std::chrono::duration<double>(options.seconds));
  std::vector<std::thread> running;
  for (auto& worker : workers) running.emplace_back([&, w = worker.get()] { w->Run(start, end); });
  for (auto& thread : running) thread.join();

  Result result;
  result.rate = rate;
  std::vector<uint32_t> all, byKind[kKinds], lags;
  double seconds = 0;
  for (auto& worker : workers) {
    Totals& t = worker->totals();
    for (const Sample& s : t.samples) {
      all.push_back(s.micros);
      byKind[s.kind].push_back(s.micros);
    }
    lags.insert(lags.end(), t.sendLags.begin(), t.sendLags.end());
    result.errors += t.errors;
    result.refusals += t.refusals;
    result.overload += t.overload;
    for (const auto& [what, n] : t.failures) result.failures[what] += n;
    for (const auto& [what, n] : t.refusalsBy) result.refusalsBy[what] += n;
    seconds = std::max(seconds, t.seconds);
  }
  result.count = all.size();
  result.achieved = seconds > 0 ? static_cast<double>(all.size()) / seconds : 0;
  result.p50 = Percentile(all, 0.50);
  result.p99 = Percentile(all, 0.99);
  result.max = all.empty() ? 0 : *std::max_element(all.begin(), all.end()) / 1000.0;
  for (int k = 0; k < kKinds; ++k) result.kindP99[k] = Percentile(byKind[k], 0.99);
  result.sendLagP99 = Percentile(lags, 0.99);
  if (options.holdSeconds > 0 && !options.search) {
    size_t open = 0;
    for (auto& worker : workers) open += worker->open();
    std::printf("holding %zu connections open for %.0f s\n", open, options.holdSeconds);
    std::fflush(stdout);
    std::this_thread::sleep_for(std::chrono::duration<double>(options.holdSeconds));
  }
  return result;
}

void Print(const Options& options, const Result& r) {
  std::printf(
      "mode=%s mix=%s rate=%.0f achieved=%.0f requests=%llu p50_ms=%.2f p99_ms=%.2f "
      "max_ms=%.1f errors=%llu refused=%llu dropped=%llu %s\n",
      options.mode.c_str(), options.mix.c_str(), r.rate, r.achieved,
      static_cast<unsigned long long>(r.count), r.p50, r.p99, r.max,
      static_cast<unsigned long long>(r.errors), static_cast<unsigned long long>(r.refusals),
      static_cast<unsigned long long>(r.overload), r.Passes(options.p99GoalMs) ? "pass" : "FAIL");
  std::printf("  p99 by endpoint:");
  for (int k = 0; k < kKinds; ++k)
    if (r.kindP99[k] > 0) std::printf(" %s=%.2f", kKindNames[k], r.kindP99[k]);
  // Past a few milliseconds the generator (or the connect) is late itself, and the latencies
  // say more of it than of the server.
  std::printf("\n  sent late p99_ms=%.2f (from due to written out)\n", r.sendLagP99);
  if (!r.refusalsBy.empty()) {
    std::printf("  refused:");
    for (const auto& [what, n] : r.refusalsBy)
      std::printf(" [%s] %llu", what.c_str(), (unsigned long long)n);
    std::printf("\n");
  }
  if (!r.failures.empty()) {
    std::printf("  errors:");
    for (const auto& [what, n] : r.failures)
      std::printf(" [%s] %llu", what.c_str(), (unsigned long long)n);
    std::printf("\n");
  }
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  CLI::App app{"idlefarm-load: the game's traffic against idlefarm-server"};
  app.add_option("--host", o.host, "server address")->capture_default_str();
  app.add_option("--port", o.port, "server port")->capture_default_str();
  app.add_option("--players", o.players, "distinct players to register")->capture_default_str();
  app.add_option("--mix", o.mix, "typical, engaged or healthz")->capture_default_str();
  app.add_option("--mode", o.mode, "game, close or pool")->capture_default_str();
  app.add_option("--rate", o.rate, "requests per second (without --search)")->capture_default_str();
  app.add_option("--seconds", o.seconds, "length of a run")->capture_default_str();
  app.add_option("--connections", o.connections, "pool size (pool mode)")->capture_default_str();
  app.add_option("--threads", o.threads, "generator threads")->capture_default_str();
  app.add_option("--open-limit", o.openLimit, "connections left open (game mode)")
      ->capture_default_str();
  app.add_option("--sources", o.sources, "loopback source addresses")->capture_default_str();
  app.add_option("--hold-seconds", o.holdSeconds, "keep the connections open after the run")
      ->capture_default_str();
  app.add_flag("--search", o.search, "find the highest rate at the p99 goal without errors");
  app.add_option("--search-start", o.searchStart, "first rate of the search")
      ->capture_default_str();
  app.add_option("--warmup-seconds", o.warmupSeconds, "an uncounted first step of the search")
      ->capture_default_str();
  app.add_option("--retries", o.retries, "runs again of a failing step before the rate fails")
      ->capture_default_str();
  app.add_option("--p99-goal-ms", o.p99GoalMs, "p99 goal of the search")->capture_default_str();
  app.add_option("--sign", o.sign, "the request signature (secrets.sign)")->required();
  app.add_option("--device-secret", o.deviceSecret, "secrets.deviceSecret");
  app.add_option("--app-id", o.appId, "secrets.wechatAppId")->required();
  app.add_option("--app-secret", o.appSecret, "secrets.wechatAppSecret")->required();
  CLI11_PARSE(app, argc, argv);
  if (!Mixes().contains(o.mix) || (o.mode != "game" && o.mode != "close" && o.mode != "pool")) {
    std::cerr << "idlefarm-load: unknown mix or mode\n";
    return 2;
  }
  rlimit files{};
  getrlimit(RLIMIT_NOFILE, &files);
  files.rlim_cur = files.rlim_max;
  setrlimit(RLIMIT_NOFILE, &files);

  try {
    RequestFactory factory(o);
    std::vector<PlayerIds> players = RegisterPlayers(o);
    if (!o.search) {
      Print(o, RunAt(o, factory, players, o.rate));
      return 0;
    }
    // A first step that is not counted: right after the registrations the server is still
    // copying their pages into the database, which says nothing of its capacity.
    if (o.warmupSeconds > 0) {
      Options warm = o;
      warm.seconds = o.warmupSeconds;
      std::printf("warm-up: ");
      Print(warm, RunAt(warm, factory, players, o.searchStart));
    }
    // Doubling until a rate fails (halving until one passes when the first fails), then
    // halving the gap between the best pass and the fail.
    double pass = 0, fail = 0;
    Result best;
    // Runs one step and moves the pass or the fail bound to its rate. A step that fails is
    // run again once (--retries) before the rate counts as failed: on a machine that runs
    // other work, one step can be disturbed.
    auto tryRate = [&](double rate) {
      for (int attempt = 0; attempt <= o.retries; ++attempt) {
        Result r = RunAt(o, factory, players, rate);
        Print(o, r);
        if (r.Passes(o.p99GoalMs)) {
          pass = rate;
          best = r;
          return;
        }
      }
      fail = rate;
    };
    for (double rate = o.searchStart; pass == 0 && rate >= 100; rate /= 2) tryRate(rate);
    for (double rate = pass * 2; pass > 0 && fail == 0 && rate <= 2e6; rate *= 2) tryRate(rate);
    while (pass > 0 && fail > 0 && fail - pass > std::max(100.0, pass * 0.08))
      tryRate(std::round((pass + fail) / 2 / 100) * 100);
    std::printf("CAPACITY mode=%s mix=%s players=%d rate=%.0f p99_ms=%.2f\n", o.mode.c_str(),
                o.mix.c_str(), o.players, pass, best.p99);
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "idlefarm-load: " << e.what() << "\n";
    return 1;
  }
}
