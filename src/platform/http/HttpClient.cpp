/*
 * Turns a request into a running operation and sees it through to its end. Send fills the unset
 * limits, wraps the request in a shared state and hands it to the transport; a state that cannot
 * start is parked with its error text instead. Poll, hooked into the engine's input stage, moves
 * the transport on, fails the parked states and drops the finished ones, whose outcomes drive the
 * log of servers lost and found again.
 */
#include "platform/http/HttpClient.h"

#include <algorithm>
#include <stdexcept>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace platform {

HttpClient::HttpClient(IHttpTransport& transport, HttpClientOptions options)
    : transport_(&transport), options_(options) {
  // Both checks throw before the hook is added and current_ is set, so a failed construction
  // leaves nothing behind; the destructor would not run for it.
  if (current_) throw std::logic_error("only one HttpClient may exist at a time");
  engine_ = Engine::Current();
  if (!engine_) throw std::logic_error("HttpClient needs a running Engine");
  hook_ = Delegate<void()>::Bind<&HttpClient::Poll>(this);
  engine_->inputStage() += hook_;
  current_ = this;
}

HttpClient::HttpClient(std::unique_ptr<IHttpTransport> transport, HttpClientOptions options)
    : HttpClient(*transport, options) {
  // The delegated constructor has already stored the raw pointer. Moving the unique_ptr changes
  // the owner, not the object's address, so transport_ stays valid. The argument must not be null,
  // since it is dereferenced first.
  owned_ = std::move(transport);
}

HttpClient::~HttpClient() {
  // Must come first: aborting calls Cancel on the transport, and an owned one lives until the
  // members are destroyed after this body.
  AbortAll();
  // The engine may already be gone when the order of teardown was wrong; only the engine we
  // hooked into still holds our hook.
  if (Engine::Current() == engine_) engine_->inputStage() -= hook_;
  if (current_ == this) current_ = nullptr;
}

void HttpClient::Resolve(HttpRequest& r) const {
  // Below 0 means unset, while 0 is kept as "no limit". With the default options a request left at
  // -1 gets 30 seconds, a file download 0.
  if (r.timeoutSeconds < 0)
    r.timeoutSeconds = r.receive == HttpReceive::File ? 0 : options_.timeoutSeconds;
  if (r.connectTimeoutSeconds < 0) r.connectTimeoutSeconds = options_.connectTimeoutSeconds;
  if (r.stallTimeoutSeconds < 0) r.stallTimeoutSeconds = options_.stallTimeoutSeconds;
  if (r.maxBodyBytes < 0)
    r.maxBodyBytes = r.receive == HttpReceive::File ? options_.maxFileBytes : options_.maxBodyBytes;
}

HttpOperation HttpClient::Send(HttpRequest request) {
  // Done before the request moves into the state, because transports read their limits from there.
  Resolve(request);
  auto state = std::make_shared<HttpOperationState>(std::move(request));
  std::string error;
  if (!state->Prepare(error)) {
    // Parked, not finished here, so the caller can still attach callbacks before the next poll
    // reports the failure.
    failedToStart_.emplace_back(state, std::move(error));
    return HttpOperation(state);
  }
  state->SetTransport(transport_);
  try {
    transport_->Start(state);
  } catch (const std::exception& e) {
    // Without a transport, a later Abort does not call Cancel for an operation that never started.
    state->SetTransport(nullptr);
    failedToStart_.emplace_back(state, e.what());
    return HttpOperation(state);
  }
  running_.push_back(state);
  return HttpOperation(state);
}

HttpOperation HttpClient::Post(std::string url, std::vector<HttpFormField> form,
                               std::vector<HttpHeader> headers) {
  HttpRequest r;
  r.method = HttpMethod::Post;
  r.url = std::move(url);
  r.form = std::move(form);
  r.headers = std::move(headers);
  return Send(std::move(r));
}

HttpOperation HttpClient::GetText(std::string url, std::vector<HttpHeader> headers) {
  HttpRequest r;
  r.url = std::move(url);
  r.headers = std::move(headers);
  return Send(std::move(r));
}

HttpOperation HttpClient::GetTexture(std::string url, std::vector<HttpHeader> headers) {
  HttpRequest r;
  r.url = std::move(url);
  r.headers = std::move(headers);
  r.receive = HttpReceive::Texture;
  return Send(std::move(r));
}

HttpOperation HttpClient::GetFile(std::string url, std::string path,
                                  std::vector<HttpHeader> headers) {
  HttpRequest r;
  r.url = std::move(url);
  r.headers = std::move(headers);
  r.receive = HttpReceive::File;
  r.filePath = std::move(path);
  return Send(std::move(r));
}

void HttpClient::Poll() {
  transport_->Poll();
  // Callbacks may send new requests; those wait for the next poll.
  auto failed = std::move(failedToStart_);
  failedToStart_.clear();
  // A store error left by Prepare makes this a DataError; a Start that threw ends as a
  // ConnectionError. A state aborted meanwhile ignores the call.
  for (auto& [state, error] : failed) state->Finish(0, error);
  std::erase_if(running_, [this](const auto& s) {
    if (s->isDone()) NoteReachability(*s);
    return s->isDone();
  });
}

namespace {
// "http://host:port" of an address (the whole address when it has no "//").
std::string ServerOf(const std::string& url) {
  const size_t scheme = url.find("//");
  if (scheme == std::string::npos) return url;
  const size_t path = url.find_first_of("/?#", scheme + 2);
  return url.substr(0, path);
}
}  // namespace

void HttpClient::NoteReachability(const HttpOperationState& finished) {
  const HttpResponse& r = finished.response();
  // A status above 0 counts as reached, even a 404. Aborted requests have status 0 and change
  // nothing.
  if (r.result == HttpResult::ConnectionError) {
    std::string server = ServerOf(finished.request().url);
    if (unreachable_.insert(server).second)
      Debug::LogWarning("cannot reach " + server + ": " + r.error);
  } else if (r.responseCode > 0 && !unreachable_.empty()) {
    if (unreachable_.erase(ServerOf(finished.request().url)))
      Debug::Log("reached " + ServerOf(finished.request().url) + " again");
  }
}

void HttpClient::AbortAll() {
  auto running = std::move(running_);
  running_.clear();
  // Going through the handle makes the transport drop the operation too; parked states hold no
  // transport, so FinishAborted is enough for them.
  for (auto& s : running) HttpOperation(s).Abort();
  for (auto& [s, error] : failedToStart_) s->FinishAborted();
  failedToStart_.clear();
}

size_t HttpClient::runningCount() const {
  size_t n = failedToStart_.size();
  // A state aborted since the last poll is still listed, so its done flag decides.
  for (auto& s : running_)
    if (!s->isDone()) ++n;
  return n;
}

}  // namespace platform
