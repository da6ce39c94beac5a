// Small servers on 127.0.0.1 for the libcurl tests, each on a free port and its own thread:
// an HTTP server (cpp-httplib), a one-shot raw server that keeps the request bytes exactly as
// they came (for header order), and a gate that holds a handler until the test lets it go.
#pragma once

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace loopback {

// A server handler waits here until the test opens the gate. The safety limit only keeps a
// broken client from hanging the test run; a test that relies on the wait checks `expired`.
class Gate {
 public:
  void Wait(std::chrono::seconds safety = std::chrono::seconds(10)) {
    std::unique_lock lock(mutex_);
    ++arrivals;
    waiting = true;
    if (!cv_.wait_for(lock, safety, [&] { return open_; })) expired = true;
    waiting = false;
  }
  void Open() {
    {
      std::lock_guard lock(mutex_);
      open_ = true;
    }
    cv_.notify_all();
  }
  std::atomic<int> arrivals{0};
  std::atomic<bool> waiting{false};
  std::atomic<bool> expired{false};

 private:
  std::mutex mutex_;
  std::condition_variable cv_;
  bool open_ = false;
};

class HttpServer {
 public:
  HttpServer() { server.set_tcp_nodelay(true); }
  ~HttpServer() { Stop(); }
  // Binds now (clients may connect at once: the socket listens) and serves on a thread.
  void Start() {
    port = server.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server.listen_after_bind(); });
  }
  void Stop() {
    server.stop();
    if (thread_.joinable()) thread_.join();
  }
  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port) + path;
  }
  httplib::Server server;
  int port = 0;

 private:
  std::thread thread_;
};

// A port on which nothing listens (bound once to learn a free number, then closed).
inline int UnusedPort() {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
  socklen_t len = sizeof a;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
  ::close(fd);
  return ntohs(a.sin_port);
}

// Accepts one connection, keeps the request bytes, answers "200 ok" and closes.
class RawCaptureServer {
 public:
  RawCaptureServer() {
    listen_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listen_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::listen(listen_, 1);
    socklen_t len = sizeof a;
    ::getsockname(listen_, reinterpret_cast<sockaddr*>(&a), &len);
    port = ntohs(a.sin_port);
    thread_ = std::thread([this] { Serve(); });
  }
  ~RawCaptureServer() {
    if (thread_.joinable()) thread_.join();
    ::close(listen_);
  }
  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port) + path;
  }
  // The request as it arrived; complete once `done` is set.
  std::string request() {
    std::lock_guard lock(mutex_);
    return request_;
  }
  std::atomic<bool> done{false};
  int port = 0;

 private:
  void Serve() {
    pollfd p{listen_, POLLIN, 0};
    if (::poll(&p, 1, 10000) <= 0) return;  // safety: no client came
    int fd = ::accept(listen_, nullptr, nullptr);
    std::string in;
    char buf[4096];
    size_t need = std::string::npos;
    while (in.size() < need) {
      pollfd q{fd, POLLIN, 0};
      if (::poll(&q, 1, 10000) <= 0) break;
      ssize_t n = ::read(fd, buf, sizeof buf);
      if (n <= 0) break;
      in.append(buf, static_cast<size_t>(n));
      size_t end = in.find("\r\n\r\n");
      if (end != std::string::npos && need == std::string::npos) {
        size_t length = 0;
        size_t at = in.find("Content-Length: ");
        if (at != std::string::npos && at < end) length = std::stoul(in.substr(at + 16));
        need = end + 4 + length;
      }
    }
    {
      std::lock_guard lock(mutex_);
      request_ = in;
    }
    const char reply[] = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";
    (void)!::write(fd, reply, sizeof reply - 1);
    ::close(fd);
    done = true;
  }

  int listen_ = -1;
  std::thread thread_;
  std::mutex mutex_;
  std::string request_;
};

}  // namespace loopback
