/*
 * Serves scripted HTTP answers over loopback, with one thread accepting and another for each
 * connection. A connection's thread reads one request, records its path, looks up the answer,
 * waits while that answer hangs, then replies and closes. The mutex guards the answers, their
 * version and the recorded paths, which the test and the connection threads share. Stopping is a
 * flag the waiting loops check, so the threads end by themselves and can be joined.
 */
#include "e2e/ScriptedServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace e2e {

namespace {

// Reads one request's head and as much body as its Content-Length says; false when the
// connection ends first or the server stops.
bool ReadRequest(int fd, std::string& path, const std::atomic<bool>& stopping) {
  std::string data;
  size_t headEnd = std::string::npos, needed = 0;
  char buffer[4096];
  while (!stopping) {
    pollfd p{fd, POLLIN, 0};
    // The 100 ms limit lets a silent client's thread come back to check stopping.
    if (poll(&p, 1, 100) <= 0) continue;
    ssize_t n = read(fd, buffer, sizeof buffer);
    if (n <= 0) return false;
    data.append(buffer, static_cast<size_t>(n));
    if (headEnd == std::string::npos) {
      headEnd = data.find("\r\n\r\n");
      if (headEnd == std::string::npos) continue;
      for (size_t at = data.find("\r\n"); at < headEnd; at = data.find("\r\n", at + 2)) {
        std::string line = data.substr(at + 2, data.find("\r\n", at + 2) - at - 2);
        for (auto& c : line) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
        if (line.rfind("content-length:", 0) == 0) needed = std::stoul(line.substr(15));
      }
      // "GET /user/info?id=1 HTTP/1.1" gives "user/info": the text between the first two spaces,
      // cut at the query, without its leading slash.
      const size_t space = data.find(' ');
      path = data.substr(space + 1, data.find(' ', space + 1) - space - 1);
      path = path.substr(0, path.find('?'));
      if (!path.empty() && path[0] == '/') path.erase(0, 1);
    }
    // The 4 is the blank line's "\r\n\r\n": a head ending at 100 with a body of 20 needs 124
    // bytes.
    if (data.size() >= headEnd + 4 + needed) return true;
  }
  return false;
}

void WriteAll(int fd, const std::string& text) {
  for (size_t sent = 0; sent < text.size();) {
    // send may take only part of the text, hence the loop; MSG_NOSIGNAL turns a closed peer into
    // an error instead of a SIGPIPE that would end the test process.
    ssize_t n = send(fd, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return;
    sent += static_cast<size_t>(n);
  }
}

}  // namespace

ScriptedServer::ScriptedServer() {
  listener_ = socket(AF_INET, SOCK_STREAM, 0);
  int on = 1;
  setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  // The port stays 0, so the system picks a free one, which getsockname then writes back into
  // address for the URL.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (listener_ < 0 ||
      bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      listen(listener_, 64) != 0 ||
      getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
    throw std::runtime_error("the scripted server cannot listen");
  baseUrl_ = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/";
  acceptor_ = std::thread([this] { Accept(); });
}

ScriptedServer::~ScriptedServer() {
  stopping_ = true;
  // Joined first, because the acceptor is what adds to connections_; after that the list can be
  // walked without a lock.
  acceptor_.join();
  for (auto& t : connections_) t.join();
  close(listener_);
}

void ScriptedServer::Set(const std::string& prefix, Answer answer) {
  std::lock_guard lock(mutex_);
  answers_[prefix] = std::move(answer);
  ++version_;
}

int ScriptedServer::Count(const std::string& prefix) {
  std::lock_guard lock(mutex_);
  int count = 0;
  for (const auto& p : paths_) count += p.rfind(prefix, 0) == 0;
  return count;
}

bool ScriptedServer::Find(const std::string& path, Answer& answer, uint64_t& version) {
  std::lock_guard lock(mutex_);
  // Read under the same lock as the answer, so a Set right after this lookup always shows as a
  // newer version.
  version = version_;
  const std::string* best = nullptr;
  for (const auto& [prefix, a] : answers_)
    if (path.rfind(prefix, 0) == 0 && (!best || prefix.size() > best->size())) best = &prefix;
  if (!best) return false;
  answer = answers_[*best];
  return true;
}

void ScriptedServer::Accept() {
  while (!stopping_) {
    pollfd p{listener_, POLLIN, 0};
    if (poll(&p, 1, 100) <= 0) continue;
    int fd = accept(listener_, nullptr, nullptr);
    if (fd < 0) continue;
    connections_.emplace_back([this, fd] { Serve(fd); });
  }
}

void ScriptedServer::Serve(int fd) {
  std::string path;
  if (ReadRequest(fd, path, stopping_)) {
    {
      // Recorded before any waiting, so Count includes requests still held by a hanging answer.
      std::lock_guard lock(mutex_);
      paths_.push_back(path);
    }
    Answer answer;
    uint64_t version = 0;
    bool found = Find(path, answer, version);
    // A hanging answer holds the connection until the answers change (or the server stops).
    while (found && answer.hang && !stopping_) {
      // Sleeps before taking the lock, so Set is not blocked meanwhile.
      usleep(50 * 1000);
      std::lock_guard lock(mutex_);
      if (version_ != version) break;
    }
    // Find locks the mutex itself, so the loop's lock must be gone by now.
    if (found && answer.hang && !stopping_) found = Find(path, answer, version);
    if (!stopping_ && !(found && answer.hang)) {
      if (!found) answer = {404, "not scripted"};
      WriteAll(fd, "HTTP/1.1 " + std::to_string(answer.status) +
                       " Scripted\r\nContent-Type: application/json; charset=utf-8\r\n"
                       "Content-Length: " +
                       std::to_string(answer.body.size()) + "\r\nConnection: close\r\n\r\n" +
                       answer.body);
    }
  }
  close(fd);
}

}  // namespace e2e
