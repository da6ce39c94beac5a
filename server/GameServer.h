// The HTTP side of the server: one listener for the game's endpoints (form posts with an
// encrypted "body"), the stand-ins and the files the game downloads, with one log line per
// request. Every reply is an envelope or a page; a request that fails in any way gets an
// error reply, never a dropped connection. Handle is the whole of it without the socket.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "server/Endpoint.h"
#include "server/FiberStore.h"
#include "server/Http.h"
#include "server/HttpListener.h"
#include "server/RequestLog.h"

namespace server {

class GameServer {
 public:
  GameServer(const Config& config, Store& store, const Clock& clock, RequestLog& log);
  ~GameServer();  // stops when still running
  GameServer(const GameServer&) = delete;
  GameServer& operator=(const GameServer&) = delete;

  // Binds host:port (port 0: any free port) and serves on background threads; returns the
  // port. The listener accepts connections when this returns. Throws std::runtime_error
  // when the address cannot be bound.
  int Start(const std::string& host, int port);

  // Stops accepting, lets the requests in progress finish, and returns when serving is over.
  // Call it from the thread that started the server.
  void Stop();

  // From any other thread (a signal watcher): asks the serving to end; Wait then returns.
  void RequestStop();

  // Blocks the starting thread until serving has ended after RequestStop.
  void Wait();

  // One request read whole (or refused by the listener) to its reply, with its log line.
  // Safe to call from many threads at once; never throws.
  HttpResponse Handle(const HttpRequest& request);

  // On a thread that must not block (the listener's I/O thread): takes the requests that can
  // be answered there — the health check, and every game endpoint when the store never
  // blocks its caller, run as a fiber that waits for its writes without holding the thread —
  // and answers them through the responder; false for a request that must go to Handle.
  bool HandleQuick(std::shared_ptr<const HttpRequest> request, HttpListener::Responder responder);

 private:
  HttpResponse HandleGame(const HttpRequest& request);
  HttpResponse HandlePage(const HttpRequest& request);

  FiberStore store_;
  Context context_;
  RequestLog& log_;
  std::unique_ptr<HttpListener> listener_;
  std::unordered_map<std::string, Endpoint> endpoints_;
  Pages pages_;
};

}  // namespace server
