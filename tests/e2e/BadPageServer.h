// A web host that misbehaves, for the in-app web page's failure paths: on 127.0.0.1 at a free
// port, every request is answered with a server error, or held open and never answered.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace e2e {

class BadPageServer {
 public:
  enum class Mode { ServerError, Hang };

  explicit BadPageServer(Mode mode) : mode_(mode) {
    listen_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listen_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::listen(listen_, 8);
    socklen_t length = sizeof a;
    ::getsockname(listen_, reinterpret_cast<sockaddr*>(&a), &length);
    port_ = ntohs(a.sin_port);
    thread_ = std::thread([this] { Serve(); });
  }
  ~BadPageServer() {
    stop_ = true;
    thread_.join();
    for (int fd : held_) ::close(fd);
    ::close(listen_);
  }
  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  int requests() const { return requests_; }

 private:
  void Serve() {
    while (!stop_) {
      pollfd p{listen_, POLLIN, 0};
      if (::poll(&p, 1, 50) <= 0) continue;
      const int fd = ::accept(listen_, nullptr, nullptr);
      if (fd < 0) continue;
      char buffer[4096];
      pollfd q{fd, POLLIN, 0};
      if (::poll(&q, 1, 2000) > 0) (void)!::read(fd, buffer, sizeof buffer);
      ++requests_;
      if (mode_ == Mode::Hang) {
        held_.push_back(fd);  // never answered, closed when the server goes
        continue;
      }
      const char reply[] =
          "HTTP/1.1 500 Internal Server Error\r\nContent-Type: text/html\r\n"
          "Content-Length: 21\r\nConnection: close\r\n\r\n<h1>server error</h1>";
      (void)!::write(fd, reply, sizeof reply - 1);
      ::close(fd);
    }
  }

  Mode mode_;
  int listen_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<int> requests_{0};
  std::vector<int> held_;
  std::thread thread_;
};

}  // namespace e2e
