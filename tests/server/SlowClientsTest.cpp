// Clients that hold connections open without finishing a request: they cannot starve the
// others, each request must arrive whole within its deadlines, and one address can hold only
// so many connections. The slow clients connect from other loopback addresses than the
// test's own client, as attackers would from their own machines.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

#include "ServerFixture.h"

namespace server::testing {
namespace {

using SteadyClock = std::chrono::steady_clock;

// A raw TCP connection to the server from a given loopback address.
class RawConnection {
 public:
  RawConnection(const char* from, int port) {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    inet_pton(AF_INET, from, &local.sin_addr);
    if (::bind(fd_, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0)
      throw std::runtime_error("cannot bind to " + std::string(from));
    sockaddr_in server{};
    server.sin_family = AF_INET;
    server.sin_port = htons(static_cast<uint16_t>(port));
    inet_pton(AF_INET, "127.0.0.1", &server.sin_addr);
    if (::connect(fd_, reinterpret_cast<sockaddr*>(&server), sizeof server) != 0)
      throw std::runtime_error("cannot connect");
  }
  ~RawConnection() { ::close(fd_); }
  RawConnection(const RawConnection&) = delete;
  RawConnection& operator=(const RawConnection&) = delete;

  // False once the server has closed the connection.
  bool Send(std::string_view bytes) {
    return ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) ==
           static_cast<ssize_t>(bytes.size());
  }

  // Reads until the server closes the connection or `limit` passes; what was read.
  std::string ReadUntilClosed(std::chrono::milliseconds limit, bool* closed) {
    std::string text;
    auto end = SteadyClock::now() + limit;
    *closed = false;
    while (!*closed) {
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - SteadyClock::now());
      if (left.count() <= 0) break;
      pollfd p{fd_, POLLIN, 0};
      if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) break;
      char buffer[4096];
      ssize_t got = ::recv(fd_, buffer, sizeof buffer, 0);
      if (got <= 0)
        *closed = true;
      else
        text.append(buffer, static_cast<size_t>(got));
    }
    return text;
  }

  // Reads one whole reply (header and a Content-Length body); empty when the server closed
  // the connection first.
  std::string ReadReply(std::chrono::milliseconds limit) {
    std::string text;
    auto end = SteadyClock::now() + limit;
    while (SteadyClock::now() < end) {
      size_t headerEnd = text.find("\r\n\r\n");
      if (headerEnd != std::string::npos) {
        size_t at = text.find("Content-Length: ");
        size_t length = at == std::string::npos ? 0 : std::stoul(text.substr(at + 16));
        if (text.size() >= headerEnd + 4 + length) return text;
      }
      pollfd p{fd_, POLLIN, 0};
      if (::poll(&p, 1, 100) <= 0) continue;
      char buffer[4096];
      ssize_t got = ::recv(fd_, buffer, sizeof buffer, 0);
      if (got <= 0) return "";
      text.append(buffer, static_cast<size_t>(got));
    }
    return "";
  }

  // Waits up to `limit` for the server to close the connection, sending one byte of `drip`
  // whenever it has been quiet for `every`; true when it was closed.
  bool DripUntilClosed(std::string_view drip, std::chrono::milliseconds every,
                       std::chrono::milliseconds limit, size_t* sent) {
    auto end = SteadyClock::now() + limit;
    *sent = 0;
    while (SteadyClock::now() < end) {
      if (*sent < drip.size() && !Send(drip.substr((*sent)++, 1))) return true;
      pollfd p{fd_, POLLIN, 0};
      if (::poll(&p, 1, static_cast<int>(every.count())) > 0) {
        char buffer[4096];
        if (::recv(fd_, buffer, sizeof buffer, 0) <= 0) return true;
      }
    }
    return false;
  }

 private:
  int fd_ = -1;
};

using SlowClientsTest = ServerTest;

TEST_P(SlowClientsTest, TwoHundredSlowConnectionsDoNotStarveOthers) {
  // Deadlines far beyond the test: the slow connections stay open while the player plays.
  UseSettings(R"({"threads": 8, "http": {"ioThreads": 2, "headerTimeoutMs": 60000}})");
  std::vector<std::unique_ptr<RawConnection>> slow;
  for (int i = 0; i < 200; ++i) {
    slow.push_back(std::make_unique<RawConnection>("127.0.0.2", port_));
    ASSERT_TRUE(slow.back()->Send(i % 2 ? "POST /Game/Share HTTP/1.1\r\nHost: x\r\nkey: "
                                        : "GET /healthz HTTP/1.1\r\nHo"));
  }
  auto start = SteadyClock::now();
  Account alice = Register("alice");
  EXPECT_TRUE(Login(alice).ok());
  EXPECT_TRUE(WatchVideo(alice, "UIRewardVideo").ok());
  auto health = Get("/healthz");
  ASSERT_TRUE(health);
  EXPECT_EQ(health->status, 200);
  EXPECT_LT(SteadyClock::now() - start, std::chrono::seconds(5));
}

TEST_P(SlowClientsTest, ARequestMustArriveWholeWithinItsDeadlines) {
  UseSettings(R"({"http": {"headerTimeoutMs": 300, "bodyTimeoutMs": 300}})");
  struct Case {
    const char* what;
    std::string opening;  // sent at once
    std::string drip;     // then one byte at a time while the connection lasts
  } cases[] = {
      {"a header dripped", "GET /healthz HTTP/1.1\r\n", std::string(200, 'X')},
      {"a body dripped", "POST /Game/Share HTTP/1.1\r\nHost: x\r\nContent-Length: 200\r\n\r\n",
       "body=" + std::string(195, 'A')},
  };
  for (const Case& c : cases) {
    RawConnection connection("127.0.0.2", port_);
    ASSERT_TRUE(connection.Send(c.opening)) << c.what;
    auto start = SteadyClock::now();
    size_t sent = 0;
    EXPECT_TRUE(connection.DripUntilClosed(c.drip, std::chrono::milliseconds(20),
                                           std::chrono::seconds(5), &sent))
        << c.what;
    // It was closed for its deadline, though bytes kept coming.
    EXPECT_GT(sent, 3u) << c.what;
    EXPECT_LT(SteadyClock::now() - start, std::chrono::seconds(3)) << c.what;
  }
  // A kept-alive connection without a request waits longer than a request may take.
  RawConnection idle("127.0.0.2", port_);
  bool closed = false;
  idle.ReadUntilClosed(std::chrono::milliseconds(600), &closed);
  EXPECT_FALSE(closed);
  ASSERT_TRUE(idle.Send("GET /healthz HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n"));
  EXPECT_NE(idle.ReadUntilClosed(std::chrono::seconds(5), &closed).find("200 OK"),
            std::string::npos);
}

TEST_P(SlowClientsTest, OneAddressHoldsAtMostItsCapOfConnections) {
  UseSettings(R"({"http": {"maxConnectionsPerAddress": 20}})");
  std::vector<std::unique_ptr<RawConnection>> connections;
  for (int i = 0; i < 25; ++i)
    connections.push_back(std::make_unique<RawConnection>("127.0.0.3", port_));
  int answered = 0, refused = 0;
  // Every connection stays open, so whichever are accepted last are over the cap.
  for (auto& connection : connections) {
    std::string text;
    if (connection->Send("GET /healthz HTTP/1.1\r\nHost: x\r\n\r\n"))
      text = connection->ReadReply(std::chrono::seconds(5));
    (text.find("200 OK") != std::string::npos ? answered : refused)++;
  }
  EXPECT_EQ(answered, 20);
  EXPECT_EQ(refused, 5);
  // Another address is not held back.
  auto health = Get("/healthz");
  ASSERT_TRUE(health);
  EXPECT_EQ(health->status, 200);
}

IDLEFARM_ON_EVERY_STORE(SlowClientsTest);

}  // namespace
}  // namespace server::testing
