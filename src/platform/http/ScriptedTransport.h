// A transport for tests: answers requests from a table, a number of frames later, and records
// every request it saw.
//
//   ScriptedTransport net;
//   HttpClient http(net);
//   net.On(HttpMethod::Post, base + "data/Save").Reply(200, R"({"code":"0"})").After(2);
//   net.OnPrefix(HttpMethod::Get, base + "dev/").NetworkError("Connection refused");
//   net.On(HttpMethod::Get, url).NetworkError("reset").Reply(200, "ok");   // fails, then works
//   ...
//   EXPECT_EQ(net.requests()[0].headers[0].name, "key");
//
// A route's replies are used one per request, in order; the last one then repeats. An exact
// route wins over prefix routes, and the longest prefix wins among those. A request that no
// route matches fails as a network error (and logs a warning), so a forgotten route shows.
//
// Timing: a reply with a delay of N frames finishes in the (N+1)-th poll after the request was
// sent (so never inside the call that sent it); a delayed body arrives in even slices, so
// progress moves. The request's own time limit is measured on the engine's real clock, so a
// test moves it with frames: a `Hang()` reply ends as "Operation timed out…".
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/http/HttpTypes.h"
#include "platform/http/IHttpTransport.h"

namespace platform {

class ScriptedTransport final : public IHttpTransport {
 public:
  struct ScriptedReply {
    long status = 200;
    std::string body;
    std::string contentType;   // sent as the Content-Type header when not empty
    std::string networkError;  // not empty: no HTTP answer, this error text
    int delayFrames = 0;
    bool hang = false;  // never answers
  };

  class Route {
   public:
    Route& Reply(long status, std::string body = {}, std::string contentType = {});
    Route& NetworkError(std::string error);
    Route& Hang();
    // The reply added last arrives `frames` frames later than it would at once.
    Route& After(int frames);

   private:
    friend class ScriptedTransport;
    HttpMethod method_ = HttpMethod::Get;
    std::string url_;
    bool prefix_ = false;
    std::vector<ScriptedReply> replies_;
    size_t used_ = 0;
  };

  struct RecordedRequest {
    HttpMethod method = HttpMethod::Get;
    std::string url;
    std::vector<HttpHeader> headers;
    std::vector<HttpFormField> form;
    std::string body;  // the form as the wire would carry it
    HttpReceive receive = HttpReceive::Text;
    std::string filePath;
    double timeoutSeconds = 0;  // the limit in force, the client's default applied
    int frame = 0;              // Time::frameCount() when sent
  };

  // Scripts an exact URL (again: its earlier replies are replaced).
  Route& On(HttpMethod method, std::string url);
  // Scripts every URL that starts with `prefix`.
  Route& OnPrefix(HttpMethod method, std::string prefix);
  void ClearRoutes() { routes_.clear(); }

  const std::vector<RecordedRequest>& requests() const { return requests_; }
  // The recorded requests whose URL starts with `urlPrefix`.
  std::vector<RecordedRequest> RequestsTo(std::string_view urlPrefix) const;
  void ClearRequests() { requests_.clear(); }

  void Start(const std::shared_ptr<HttpOperationState>& operation) override;
  void Cancel(HttpOperationState& operation) override;
  void Poll() override;
  size_t RunningCount() const override { return pending_.size(); }

 private:
  struct Pending {
    std::shared_ptr<HttpOperationState> operation;
    ScriptedReply reply;
    int polls = 0;
    size_t delivered = 0;
    double startedAt = 0;  // real seconds
  };
  Route& Add(HttpMethod method, std::string url, bool prefix);
  Route* Match(HttpMethod method, const std::string& url);
  // Advances one pending request by one poll; true when it has finished.
  bool Step(Pending& p);

  std::vector<std::unique_ptr<Route>> routes_;  // stable addresses for the Route& handed out
  std::vector<Pending> pending_;
  std::vector<RecordedRequest> requests_;
};

}  // namespace platform
