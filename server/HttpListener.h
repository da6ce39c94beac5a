// The server's HTTP/1.1 listener: event-driven on a few I/O threads, so an open connection
// (a phone's kept-alive one, or a client that drips its bytes) costs a socket, not a thread.
// Each request must arrive whole within its deadlines and limits. A request read whole is
// first offered to the quick handler on its I/O thread (which answers what it takes without
// blocking the thread); any other goes to a pool of worker threads, where the game's rules
// may wait on the database, and its reply goes back on the connection it came from.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "server/Http.h"

namespace server {

struct ListenerSettings {
  int ioThreads = 0;  // 0: one per core
  int workers = 64;   // threads that run the handler
  size_t maxHeaderBytes = 16 * 1024;
  size_t maxBodyBytes = 1024 * 1024;
  int idleSeconds = 60;         // a kept-alive connection with no request is closed after this
  int headerTimeoutMs = 10000;  // from the first byte of a request to the end of its header
  int bodyTimeoutMs = 30000;    // from the end of the header to the end of the body
  int writeTimeoutMs = 30000;
  int maxConnectionsPerAddress = 0;  // 0: no cap
  int backlog = 4096;
};

class HttpListener {
 public:
  // The handler runs on a worker thread for every request read whole, and on an I/O thread
  // for a request the listener refused (HttpRequest::refusedStatus set); it must not throw.
  using Handler = std::function<HttpResponse(HttpRequest&)>;
  // How a request taken on the I/O thread is answered: `reply` sends its reply (once, on the
  // I/O thread); `post` runs a job later on that same thread, and may be called from any.
  struct Responder {
    std::function<void(std::function<void()>)> post;
    std::function<void(HttpResponse)> reply;
  };
  // Runs on the I/O thread for every request read whole, before any worker sees it: returns
  // true when it takes the request (and answers it, now or later, through the responder),
  // false to hand it to a worker. It must not throw and must not block.
  using QuickHandler = std::function<bool(std::shared_ptr<const HttpRequest>, Responder)>;

  HttpListener(ListenerSettings settings, Handler handler, QuickHandler quick = {});
  ~HttpListener();  // stops when still running
  HttpListener(const HttpListener&) = delete;
  HttpListener& operator=(const HttpListener&) = delete;

  // Binds host:port (0: any free port) and accepts from the moment it returns; returns the
  // port. Throws std::runtime_error when the address cannot be bound.
  int Start(const std::string& host, int port);

  // From any thread: asks the serving to end.
  void RequestStop();

  // Once stop was asked: stops accepting, closes idle connections, lets every request that
  // is being handled finish and send its reply, then returns with every thread joined.
  void Wait();

  // Both in one, from the thread that started it.
  void Stop();

  bool running() const;

  struct Impl;  // defined, with the connections, in the one file that sees Beast

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace server
