// The engine's HTTP client: one per engine run, owned by the application (which picks the
// transport: libcurl in the game, a scripted one in tests) and reachable from game code as
// `HttpClient::Current()` while it lives, the way the engine itself is.
//
// Polling: the client hooks itself into the engine's input stage
// (`Engine::Current()->inputStage()`), so the transport is polled once at the start of every
// frame. Requests finish there: completion callbacks run on the main thread inside the frame,
// and routines awaiting a request resume in the same frame's routine pass.
//
// Create the client after the engine and destroy it before; destroying it aborts every request
// still running.
//
// The first request to a server that gets no answer (refused, unreachable, timed out) warns
// once which address cannot be reached; an answer from it again is logged, and a later outage
// warns again.
//
// In a routine: `HttpResponse r = co_await http.Post(url, std::move(form), std::move(headers));`
// — build the field and header lists as named variables first: GCC 12 rejects braced lists
// inside a co_await expression ("array used as initializer").
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/Delegate.h"
#include "platform/http/HttpOperation.h"
#include "platform/http/HttpTypes.h"
#include "platform/http/IHttpTransport.h"

namespace platform {

class Engine;

struct HttpClientOptions {
  // Defaults for requests that set no limit of their own (seconds; 0 none).
  double timeoutSeconds = 30;  // whole request, except file downloads (no default limit)
  double connectTimeoutSeconds = 10;
  double stallTimeoutSeconds = 30;  // nothing received for this long
  // Body limits in bytes for requests that set none (0 none): replies kept in memory (text,
  // images) and downloads written to a file.
  int64_t maxBodyBytes = 1 << 20;
  int64_t maxFileBytes = 512ll << 20;
};

class HttpClient {
 public:
  // Uses a transport the caller keeps alive for the client's lifetime.
  explicit HttpClient(IHttpTransport& transport, HttpClientOptions options = {});
  explicit HttpClient(std::unique_ptr<IHttpTransport> transport, HttpClientOptions options = {});
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // The living client, or none.
  static HttpClient* Current() { return current_; }

  // Starts a request; it finishes in a later frame (never inside this call).
  HttpOperation Send(HttpRequest request);
  // A form post: fields URL-encoded in their order, headers in their order.
  HttpOperation Post(std::string url, std::vector<HttpFormField> form,
                     std::vector<HttpHeader> headers = {});
  HttpOperation GetText(std::string url, std::vector<HttpHeader> headers = {});
  // The body decoded as a PNG image into `texture()`.
  HttpOperation GetTexture(std::string url, std::vector<HttpHeader> headers = {});
  // The body written to `path` (through "<path>.part").
  HttpOperation GetFile(std::string url, std::string path, std::vector<HttpHeader> headers = {});

  // Moves the transport on and finishes what is over. Called by the frame hook; a front end
  // without an engine may call it itself.
  void Poll();
  void AbortAll();
  size_t runningCount() const;
  // Waits (at most `maxSeconds`) for a running request to move; returns at once when none runs.
  void WaitForActivity(double maxSeconds) { transport_->WaitForActivity(maxSeconds); }

  IHttpTransport& transport() { return *transport_; }
  const HttpClientOptions& options() const { return options_; }
  void SetOptions(HttpClientOptions options) { options_ = options; }

 private:
  void Resolve(HttpRequest& request) const;
  void NoteReachability(const HttpOperationState& finished);

  static inline HttpClient* current_ = nullptr;
  std::unique_ptr<IHttpTransport> owned_;
  IHttpTransport* transport_ = nullptr;
  HttpClientOptions options_;
  Engine* engine_ = nullptr;
  Delegate<void()> hook_;
  std::vector<std::shared_ptr<HttpOperationState>> running_;
  std::set<std::string> unreachable_;  // servers ("http://host:port") warned about
  // Requests that could not start (e.g. the download file cannot be created): they fail at the
  // next poll, like any other failure.
  std::vector<std::pair<std::shared_ptr<HttpOperationState>, std::string>> failedToStart_;
};

}  // namespace platform
