// The only file that sees Boost.Beast and Asio: its templates are heavy, so they stay here.
#include "server/HttpListener.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <pthread.h>
#include <sys/socket.h>

#include <atomic>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <variant>
#include <vector>

namespace server {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = net::ip::tcp;

namespace {

// Game rules wait on the database, so they run here rather than on the I/O threads.
class WorkerPool {
 public:
  explicit WorkerPool(int threads) {
    for (int i = 0; i < std::max(1, threads); ++i)
      threads_.emplace_back([this] {
        pthread_setname_np(pthread_self(), "http-worker");
        Run();
      });
  }
  ~WorkerPool() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    ready_.notify_all();
    for (auto& thread : threads_) thread.join();
  }
  void Post(std::function<void()> job) {
    {
      std::lock_guard lock(mutex_);
      jobs_.push_back(std::move(job));
    }
    ready_.notify_one();
  }

 private:
  void Run() {
    std::unique_lock lock(mutex_);
    while (true) {
      ready_.wait(lock, [&] { return stopping_ || !jobs_.empty(); });
      if (jobs_.empty()) return;  // stopping, and nothing left to run
      auto job = std::move(jobs_.front());
      jobs_.pop_front();
      lock.unlock();
      job();
      lock.lock();
    }
  }

  std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<std::function<void()>> jobs_;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

class Connection;

}  // namespace

struct HttpListener::Impl {
  Impl(ListenerSettings s, Handler h, QuickHandler q)
      : settings(s), handler(std::move(h)), quick(std::move(q)) {}

  ListenerSettings settings;
  Handler handler;
  QuickHandler quick;
  // One event loop per I/O thread: a connection lives on one of them, so its handlers never
  // meet another thread's, and no loop shares a lock with the others.
  std::vector<std::unique_ptr<net::io_context>> loops;
  std::vector<net::executor_work_guard<net::io_context::executor_type>> keepRunning;
  // One listening socket per loop on the same port (SO_REUSEPORT): the kernel spreads new
  // connections over them, so no one thread accepts for all. Each loop keeps the connections
  // it accepted, touched by its own thread only.
  struct Acceptor {
    std::unique_ptr<tcp::acceptor> socket;
    std::unique_ptr<net::steady_timer> pause;
    std::unordered_set<std::shared_ptr<Connection>> connections;
    tcp::endpoint peer;  // the address of the connection being accepted
  };
  std::vector<Acceptor> acceptors;
  std::unique_ptr<WorkerPool> workers;
  std::vector<std::thread> ioThreads;
  std::atomic<int> open = 0;              // connections of all loops
  std::atomic<int> handling = 0;          // requests read whole and not yet answered
  std::atomic<bool> stoppingNow = false;  // no new request is read; replies close their connection

  std::mutex mutex;  // guards what follows
  std::condition_variable changed;
  bool started = false;
  bool stopAsked = false;
  std::unordered_map<std::string, int> perAddress;  // kept only with a cap per address

  void Accept(Acceptor& acceptor);
  void Drop(Acceptor& home, const std::shared_ptr<Connection>& connection,
            const std::string& address);
  bool Stopping() const { return stoppingNow.load(std::memory_order_relaxed); }
  void Notify() {
    std::lock_guard lock(mutex);
    changed.notify_all();
  }
};

namespace {

using Parser = http::request_parser<http::string_body>;
using Clock = std::chrono::steady_clock;

class Connection : public std::enable_shared_from_this<Connection> {
 public:
  Connection(HttpListener::Impl& owner, HttpListener::Impl::Acceptor& home, tcp::socket socket,
             std::string address)
      : owner_(owner), home_(home), stream_(std::move(socket)), address_(std::move(address)) {}

  const std::string& address() const { return address_; }

  void Start() {
    net::post(stream_.get_executor(), [self = shared_from_this()] { self->WaitForRequest(); });
  }

  // On stop, on its own loop: an idle connection closes now, a busy one after its reply.
  void CloseIfIdle() {
    if (!busy_) Close();
  }

 private:
  const ListenerSettings& settings() const { return owner_.settings; }

  // Between requests a connection waits at the cost of its socket; the request's deadline
  // starts with its first byte.
  void WaitForRequest() {
    if (owner_.Stopping()) return Close();
    if (buffer_.size() > 0) return ReadHeader();  // the next request came with the last one
    if (buffer_.capacity() > 16 * 1024) buffer_ = beast::flat_buffer();  // after a large body
    stream_.expires_after(std::chrono::seconds(settings().idleSeconds));
    stream_.async_read_some(buffer_.prepare(2048),
                            [self = shared_from_this()](beast::error_code ec, size_t n) {
                              if (ec) return self->Close();
                              self->buffer_.commit(n);
                              self->ReadHeader();
                            });
  }

  void ReadHeader() {
    parser_.emplace();
    parser_->header_limit(static_cast<uint32_t>(settings().maxHeaderBytes));
    parser_->body_limit(settings().maxBodyBytes);
    stream_.expires_after(std::chrono::milliseconds(settings().headerTimeoutMs));
    http::async_read_header(stream_, buffer_, *parser_,
                            [self = shared_from_this()](beast::error_code ec, size_t) {
                              if (ec) return self->Failed(ec);
                              self->OnHeader();
                            });
  }

  void OnHeader() {
    auto& request = parser_->get();
    if (parser_->is_done()) return Dispatch();
    auto expect = request.find(http::field::expect);
    if (expect != request.end() && beast::iequals(expect->value(), "100-continue")) {
      // libcurl asks before it sends a larger body; the body's deadline starts after this.
      continueReply_.emplace(http::status::continue_, request.version());
      stream_.expires_after(std::chrono::milliseconds(settings().writeTimeoutMs));
      http::async_write(stream_, *continueReply_,
                        [self = shared_from_this()](beast::error_code ec, size_t) {
                          if (ec) return self->Close();
                          self->ReadBody();
                        });
      return;
    }
    ReadBody();
  }

  void ReadBody() {
    stream_.expires_after(std::chrono::milliseconds(settings().bodyTimeoutMs));
    http::async_read(stream_, buffer_, *parser_,
                     [self = shared_from_this()](beast::error_code ec, size_t) {
                       if (ec) return self->Failed(ec);
                       self->Dispatch();
                     });
  }

  // A request that cannot be read whole: one that is too large or malformed gets its error
  // reply; one that timed out or whose client went away is closed.
  void Failed(beast::error_code ec) {
    if (ec == http::error::body_limit) return Refuse(413);
    if (ec == http::error::header_limit) return Refuse(431);
    if (ec.category() == http::make_error_code(http::error::end_of_stream).category() &&
        ec != http::error::end_of_stream && ec != http::error::partial_message &&
        ec != http::error::need_more && ec != http::error::short_read)
      return Refuse(400);  // the parser's own errors: a malformed request
    Close();
  }

  HttpRequest Request(bool withBody) {
    auto& message = parser_->get();
    HttpRequest request;
    request.method = std::string(message.method_string());
    request.target = std::string(message.target());
    std::string_view target = request.target;
    size_t q = target.find('?');
    request.path = DecodePath(target.substr(0, q));
    if (q != std::string_view::npos) {
      request.query = std::string(target.substr(q + 1));
      request.params = ParseQuery(request.query);
    }
    for (const auto& field : message)
      request.headers.emplace_back(std::string(field.name_string()), std::string(field.value()));
    if (withBody) request.body = std::move(message.body());
    request.remoteAddress = address_;
    return request;
  }

  void Refuse(int status) {
    HttpRequest request = Request(false);
    request.refusedStatus = status;
    keepAlive_ = false;
    busy_ = true;
    Send(owner_.handler(request));
  }

  void Dispatch() {
    keepAlive_ = parser_->get().keep_alive();
    auto request = std::make_shared<HttpRequest>(Request(true));
    parser_.reset();
    busy_ = true;
    owner_.handling.fetch_add(1, std::memory_order_relaxed);
    counted_ = true;
    if (owner_.quick) {
      auto self = shared_from_this();
      HttpListener::Responder responder{
          [self](std::function<void()> job) {
            net::post(self->stream_.get_executor(), std::move(job));
          },
          [self](HttpResponse response) { self->Send(std::move(response)); }};
      if (owner_.quick(request, std::move(responder))) return;
    }
    owner_.workers->Post([self = shared_from_this(), request] {
      HttpResponse response = self->owner_.handler(*request);
      net::post(self->stream_.get_executor(), [self, response = std::move(response)]() mutable {
        self->Send(std::move(response));
      });
    });
  }

  template <class Message>
  void Prepare(Message& message, const HttpResponse& response) {
    message.version(11);
    message.result(static_cast<unsigned>(response.status));
    if (!response.contentType.empty()) message.set(http::field::content_type, response.contentType);
    message.keep_alive(keepAlive_);
    message.prepare_payload();
  }

  void Send(HttpResponse response) {
    if (counted_) {
      counted_ = false;
      if (owner_.handling.fetch_sub(1, std::memory_order_acq_rel) == 1 && owner_.Stopping())
        owner_.Notify();
    }
    if (owner_.Stopping()) keepAlive_ = false;
    bool sent = false;
    if (!response.filePath.empty()) {
      http::file_body::value_type file;
      beast::error_code ec;
      file.open(response.filePath.c_str(), beast::file_mode::scan, ec);
      if (!ec) {
        auto& message = reply_.emplace<http::response<http::file_body>>();
        message.body() = std::move(file);
        Prepare(message, response);
        sent = true;
      } else {
        response.status = 404;
        response.contentType = "text/plain; charset=utf-8";
        response.body = "not found";
      }
    }
    if (!sent) {
      auto& message = reply_.emplace<http::response<http::string_body>>();
      message.body() = std::move(response.body);
      Prepare(message, response);
    }
    stream_.expires_after(std::chrono::milliseconds(settings().writeTimeoutMs));
    std::visit(
        [&](auto& message) {
          if constexpr (!std::is_same_v<std::decay_t<decltype(message)>, std::monostate>)
            http::async_write(stream_, message,
                              [self = shared_from_this()](beast::error_code ec, size_t) {
                                self->reply_.template emplace<std::monostate>();
                                self->busy_ = false;
                                if (ec) return self->Close();
                                if (!self->keepAlive_) return self->Linger();
                                self->WaitForRequest();
                              });
        },
        reply_);
  }

  // After a reply that ends the connection, the rest of what the client sends is read and
  // dropped for a moment, so that closing does not reset the connection before the client
  // has read the reply.
  void Linger() {
    beast::error_code ignored;
    stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
    stream_.expires_after(std::chrono::seconds(2));
    buffer_.clear();
    stream_.async_read_some(buffer_.prepare(16 * 1024),
                            [self = shared_from_this()](beast::error_code ec, size_t) {
                              if (ec) return self->Close();
                              self->Linger();
                            });
  }

  void Close() {
    if (closed_) return;
    closed_ = true;
    beast::error_code ignored;
    stream_.socket().shutdown(tcp::socket::shutdown_both, ignored);
    stream_.close();
    owner_.Drop(home_, shared_from_this(), address_);
  }

  HttpListener::Impl& owner_;
  HttpListener::Impl::Acceptor& home_;
  beast::tcp_stream stream_;
  std::string address_;
  beast::flat_buffer buffer_;
  std::optional<Parser> parser_;
  std::optional<http::response<http::empty_body>> continueReply_;
  std::variant<std::monostate, http::response<http::string_body>, http::response<http::file_body>>
      reply_;
  bool keepAlive_ = true;
  bool busy_ = false;     // a request is being handled or its reply written
  bool counted_ = false;  // the request counts in the listener's `handling`
  bool closed_ = false;
};

}  // namespace

void HttpListener::Impl::Accept(Acceptor& acceptor) {
  acceptor.socket->async_accept(acceptor.peer, [this, &acceptor](beast::error_code ec,
                                                                 tcp::socket socket) {
    if (ec == net::error::operation_aborted || !acceptor.socket->is_open()) return;
    if (ec) {
      // Out of file descriptors (or memory): the connection waits in the queue; accepting
      // again at once would only spin.
      acceptor.pause->expires_after(std::chrono::milliseconds(20));
      acceptor.pause->async_wait([this, &acceptor](beast::error_code) {
        if (acceptor.socket->is_open()) Accept(acceptor);
      });
      return;
    }
    beast::error_code ignored;
    socket.set_option(tcp::no_delay(true), ignored);  // else a reply waits for delayed ACKs
    std::string address = acceptor.peer.address().to_string();
    bool admitted = !Stopping();
    if (admitted && settings.maxConnectionsPerAddress > 0) {
      std::lock_guard lock(mutex);
      int& count = perAddress[address];
      admitted = count < settings.maxConnectionsPerAddress;
      if (admitted)
        ++count;
      else if (count == 0)
        perAddress.erase(address);
    }
    // A connection refused (over its address's cap, or while stopping) is closed at once: it
    // costs nothing more.
    if (admitted) {
      auto connection = std::make_shared<Connection>(*this, acceptor, std::move(socket), address);
      acceptor.connections.insert(connection);
      open.fetch_add(1, std::memory_order_relaxed);
      connection->Start();
    }
    Accept(acceptor);
  });
}

void HttpListener::Impl::Drop(Acceptor& home, const std::shared_ptr<Connection>& connection,
                              const std::string& address) {
  home.connections.erase(connection);
  if (settings.maxConnectionsPerAddress > 0) {
    std::lock_guard lock(mutex);
    if (auto it = perAddress.find(address); it != perAddress.end() && --it->second <= 0)
      perAddress.erase(it);
  }
  if (open.fetch_sub(1, std::memory_order_acq_rel) == 1 && Stopping()) Notify();
}

HttpListener::HttpListener(ListenerSettings settings, Handler handler, QuickHandler quick)
    : impl_(std::make_unique<Impl>(settings, std::move(handler), std::move(quick))) {}

HttpListener::~HttpListener() {
  Stop();
}

int HttpListener::Start(const std::string& host, int port) {
  Impl& s = *impl_;
  if (s.started) throw std::logic_error("the listener is already started");
  int threads = s.settings.ioThreads > 0 ? s.settings.ioThreads
                                         : static_cast<int>(std::thread::hardware_concurrency());
  threads = std::max(1, threads);
  for (int i = 0; i < threads; ++i) {
    s.loops.push_back(std::make_unique<net::io_context>(1));
    s.keepRunning.push_back(net::make_work_guard(*s.loops.back()));
  }
  int bound = port;
  try {
    if (port != 0) {
      // Sockets that share a port must all ask to; a plain bind first makes sure that no
      // other server (an older one still running) holds it already.
      tcp::acceptor probe(*s.loops.front());
      tcp::endpoint endpoint(net::ip::make_address(host), static_cast<unsigned short>(port));
      probe.open(endpoint.protocol());
      probe.set_option(net::socket_base::reuse_address(true));
      probe.bind(endpoint);
    }
    for (auto& loop : s.loops) {
      // The first socket takes the port (any free one for 0); the others share it.
      tcp::endpoint endpoint(net::ip::make_address(host), static_cast<unsigned short>(bound));
      Impl::Acceptor acceptor{std::make_unique<tcp::acceptor>(*loop),
                              std::make_unique<net::steady_timer>(*loop),
                              {},
                              {}};
      acceptor.socket->open(endpoint.protocol());
      acceptor.socket->set_option(net::socket_base::reuse_address(true));
      int one = 1;
      if (setsockopt(acceptor.socket->native_handle(), SOL_SOCKET, SO_REUSEPORT, &one,
                     sizeof one) != 0)
        throw std::runtime_error("SO_REUSEPORT refused");
      acceptor.socket->bind(endpoint);
      acceptor.socket->listen(s.settings.backlog);
      // A connection is accepted once its request's first bytes are there (every client of
      // this protocol speaks first): one wake-up less per connection, and one that has not
      // spoken yet waits in the kernel rather than in a descriptor of ours.
      int wait = std::max(1, s.settings.headerTimeoutMs / 1000);
      setsockopt(acceptor.socket->native_handle(), IPPROTO_TCP, TCP_DEFER_ACCEPT, &wait,
                 sizeof wait);
      bound = acceptor.socket->local_endpoint().port();
      s.acceptors.push_back(std::move(acceptor));
    }
  } catch (const std::exception& e) {
    s.acceptors.clear();
    s.keepRunning.clear();
    s.loops.clear();
    auto* system = dynamic_cast<const boost::system::system_error*>(&e);
    throw std::runtime_error("cannot listen on " + host + ":" + std::to_string(port) + ": " +
                             (system ? system->code().message() : std::string(e.what())));
  }
  {
    // Before the first connection can be accepted: a count reset after it would never come
    // back to zero, and a stop would wait for requests that were answered long ago.
    std::lock_guard lock(s.mutex);
    s.stopAsked = false;
    s.stoppingNow = false;
    s.open = 0;
    s.handling = 0;
  }
  s.workers = std::make_unique<WorkerPool>(s.settings.workers);
  for (auto& acceptor : s.acceptors) s.Accept(acceptor);
  for (auto& loop : s.loops)
    s.ioThreads.emplace_back([loop = loop.get()] {
      pthread_setname_np(pthread_self(), "http-io");
      loop->run();
    });
  {
    std::lock_guard lock(s.mutex);
    s.started = true;
  }
  return bound;
}

void HttpListener::RequestStop() {
  std::lock_guard lock(impl_->mutex);
  impl_->stopAsked = true;
  impl_->changed.notify_all();
}

void HttpListener::Wait() {
  Impl& s = *impl_;
  std::unique_lock lock(s.mutex);
  if (!s.started) return;
  s.changed.wait(lock, [&] { return s.stopAsked; });
  s.stoppingNow = true;
  lock.unlock();

  // Each loop stops accepting and closes its idle connections, on its own thread.
  for (auto& acceptor : s.acceptors)
    net::post(acceptor.socket->get_executor(), [&acceptor] {
      beast::error_code ignored;
      acceptor.socket->close(ignored);
      acceptor.pause->cancel();
      std::vector<std::shared_ptr<Connection>> open(acceptor.connections.begin(),
                                                    acceptor.connections.end());
      for (auto& connection : open) connection->CloseIfIdle();
    });
  // Requests being handled finish and send their reply; a reply's write is bounded by its
  // deadline, so this ends.
  lock.lock();
  s.changed.wait_for(lock, std::chrono::milliseconds(s.settings.writeTimeoutMs + 5000),
                     [&] { return s.open.load() == 0; });
  // A request still being handled (its client gone, or too slow to read) is answered all the
  // same before the loops end: its answer may be on its way to one of them. The wait is
  // bounded so that a stop always ends: a request never answered was never acknowledged, and
  // the workers still finish what they run (below) before the process goes.
  const bool answered =
      s.changed.wait_for(lock, std::chrono::milliseconds(s.settings.writeTimeoutMs + 5000),
                         [&] { return s.handling.load() == 0; });
  lock.unlock();
  if (!answered)
    std::fprintf(stderr, "idlefarm-server: stopping with %d request(s) not answered\n",
                 s.handling.load());

  s.workers.reset();  // runs what is left
  s.keepRunning.clear();
  for (auto& loop : s.loops) loop->stop();
  for (auto& thread : s.ioThreads) thread.join();
  s.ioThreads.clear();
  lock.lock();
  s.perAddress.clear();
  lock.unlock();
  s.acceptors.clear();
  s.loops.clear();
  lock.lock();
  s.started = false;
}

void HttpListener::Stop() {
  RequestStop();
  Wait();
}

bool HttpListener::running() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->started;
}

}  // namespace server
