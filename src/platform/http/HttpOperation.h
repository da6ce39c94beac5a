// One request in flight and the handle game code holds on it.
//
//   HttpOperation op = http.GetFile(url, path);
//   op.OnCompleted([](const HttpResponse& r) { ... });   // main thread, inside a frame
//   float f = op.progress();                              // while it runs
//   op.Abort();
//
// or, inside a routine, `HttpResponse r = co_await http.Post(url, form, headers);`.
// A routine that ends (its host destroyed) while it awaits a request aborts that request:
// nobody is left to read the answer.
#pragma once

#include <coroutine>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Routine.h"
#include "platform/http/HttpTypes.h"

namespace platform {

class IHttpTransport;

// The shared state of one request: the request, what has arrived so far, the outcome.
// Transports feed it; handles read it.
class HttpOperationState {
 public:
  explicit HttpOperationState(HttpRequest request);
  ~HttpOperationState();
  HttpOperationState(const HttpOperationState&) = delete;
  HttpOperationState& operator=(const HttpOperationState&) = delete;

  const HttpRequest& request() const { return request_; }
  const HttpResponse& response() const { return response_; }
  bool isDone() const { return response_.isDone; }
  // -1 while the size is not known.
  int64_t totalBytes() const { return totalBytes_; }
  // 0–1: received ÷ total while the total is known, 0 before; 1 once succeeded.
  float progress() const;

  // ---- for transports ----
  // Takes the next piece of the body. False when it cannot be kept (the file cannot be
  // written): the transport stops the transfer and finishes with any error text.
  bool Receive(std::string_view bytes);
  // The size the server announced, when it did.
  void SetTotalBytes(int64_t total) { totalBytes_ = total; }
  // False (and the request marked too large) when `total` bytes exceed its `maxBodyBytes`.
  bool AcceptsTotal(uint64_t total);
  // The reply's Content-Type, when it has one (before Finish).
  void SetContentType(std::string type) { response_.contentType = std::move(type); }
  // Ends the request: `networkError` empty means an HTTP answer with `responseCode` arrived in
  // full. Builds the text, texture or file, then runs the completion callbacks. Once only.
  void Finish(long responseCode, std::string networkError);

  // ---- for the client ----
  // Opens the ".part" file of a download; false with `error` set when it cannot (the request
  // then finishes as a DataError).
  bool Prepare(std::string& error);
  void SetTransport(IHttpTransport* transport) { transport_ = transport; }
  IHttpTransport* transport() const { return transport_; }
  void AddCompletion(std::function<void(const HttpResponse&)> callback);
  // Ends the request as aborted, at once and without running the completion callbacks.
  void FinishAborted();

 private:
  void ClosePartFile();
  void DiscardPartFile();

  HttpRequest request_;
  HttpResponse response_;
  int64_t totalBytes_ = -1;
  IHttpTransport* transport_ = nullptr;
  std::FILE* part_ = nullptr;
  std::string partPath_;
  std::string storeError_;
  std::vector<std::function<void(const HttpResponse&)>> completions_;
};

class HttpOperation {
 public:
  HttpOperation() = default;
  explicit HttpOperation(std::shared_ptr<HttpOperationState> state) : state_(std::move(state)) {}

  explicit operator bool() const { return state_ != nullptr; }
  bool operator==(const HttpOperation& o) const { return state_ == o.state_; }

  bool isDone() const { return state_ && state_->isDone(); }
  // Finished and succeeded.
  bool ok() const { return response().ok(); }
  float progress() const { return state_ ? state_->progress() : 0.f; }
  uint64_t downloadedBytes() const { return state_ ? state_->response().downloadedBytes : 0; }
  int64_t totalBytes() const { return state_ ? state_->totalBytes() : -1; }
  const std::string& error() const { return response().error; }
  long responseCode() const { return response().responseCode; }
  const std::string& text() const { return response().text; }
  const std::shared_ptr<Texture2D>& texture() const { return response().texture; }
  const std::string& filePath() const { return response().filePath; }
  const HttpRequest& request() const;
  const HttpResponse& response() const;

  // Stops the request: isDone is true and error is "Request aborted" as soon as this returns;
  // the completion callbacks do not run. Nothing happens once the request is done.
  void Abort() const;
  // Runs `callback` once when the request finishes (not when it is aborted), on the main
  // thread inside a frame. Added after it has finished, the callback runs at once.
  const HttpOperation& OnCompleted(std::function<void(const HttpResponse&)> callback) const;

  // `co_await op` inside a routine: resumes in the routine pass of the frame in which the
  // request finished (or was aborted) and gives its response.
  class Awaiter {
   public:
    explicit Awaiter(std::shared_ptr<HttpOperationState> s) : state_(std::move(s)) {}
    Awaiter(const Awaiter&) = delete;
    Awaiter& operator=(const Awaiter&) = delete;
    ~Awaiter();
    bool await_ready() const noexcept { return !state_ || state_->isDone(); }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
      suspended_ = true;
      h.promise().predicate = [s = state_] { return s->isDone(); };
      h.promise().WaitFor(WaitKind::Predicate);
    }
    HttpResponse await_resume() const;

   private:
    std::shared_ptr<HttpOperationState> state_;
    bool suspended_ = false;
  };
  Awaiter operator co_await() const { return Awaiter(state_); }

  const std::shared_ptr<HttpOperationState>& state() const { return state_; }

 private:
  std::shared_ptr<HttpOperationState> state_;
};

}  // namespace platform
