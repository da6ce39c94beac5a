// A game server that answers badly on purpose: a small HTTP/1.1 listener on a free loopback
// port whose answers a test sets per path prefix and changes while the game runs — a reply of
// any text, or none at all (the connection is held open until the test changes its mind or
// ends). Every answer closes its connection.
#pragma once

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace e2e {

class ScriptedServer {
 public:
  struct Answer {
    int status = 200;
    std::string body;
    bool hang = false;  // never answers
  };

  ScriptedServer();
  ~ScriptedServer();
  ScriptedServer(const ScriptedServer&) = delete;
  ScriptedServer& operator=(const ScriptedServer&) = delete;

  // "http://127.0.0.1:<port>/"
  const std::string& baseUrl() const { return baseUrl_; }
  // Answers requests whose path (after the first "/", without the query) starts with `prefix`;
  // the longest prefix wins. Requests no prefix matches get a 404. Connections held open by
  // an earlier hanging answer are answered with the new one.
  void Set(const std::string& prefix, Answer answer);
  // How many requests have arrived whose path starts with `prefix`.
  int Count(const std::string& prefix);

 private:
  void Accept();
  void Serve(int fd);
  bool Find(const std::string& path, Answer& answer, uint64_t& version);

  int listener_ = -1;
  std::string baseUrl_;
  std::atomic<bool> stopping_{false};
  std::mutex mutex_;
  std::map<std::string, Answer> answers_;
  uint64_t version_ = 0;  // grows with every Set, so a held connection sees the change
  std::vector<std::string> paths_;
  std::thread acceptor_;
  std::vector<std::thread> connections_;
};

}  // namespace e2e
