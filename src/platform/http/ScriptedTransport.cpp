/*
 * Answers requests from a table of scripted replies, with delays counted in polls. Start records
 * the request, picks a reply through Match and queues the two together; Poll runs Step on each
 * queued entry until it finishes or is aborted. The reply is chosen when the request starts, so a
 * route has to be set up before the request is sent. Body and outcome go through the same Receive
 * and Finish calls that any transport makes.
 */
#include "platform/http/ScriptedTransport.h"

#include <algorithm>

#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/http/HttpOperation.h"
#include "platform/http/UrlEncoding.h"

namespace platform {

// ---- Route ------------------------------------------------------------------------------------

ScriptedTransport::Route& ScriptedTransport::Route::Reply(long status, std::string body,
                                                          std::string contentType) {
  ScriptedReply r;
  r.status = status;
  r.body = std::move(body);
  r.contentType = std::move(contentType);
  replies_.push_back(std::move(r));
  return *this;
}

ScriptedTransport::Route& ScriptedTransport::Route::NetworkError(std::string error) {
  ScriptedReply r;
  r.status = 0;
  // Step recognises a network error by its text being non-empty, so an empty one needs a
  // substitute.
  r.networkError = error.empty() ? "network error" : std::move(error);
  replies_.push_back(std::move(r));
  return *this;
}

ScriptedTransport::Route& ScriptedTransport::Route::Hang() {
  ScriptedReply r;
  r.hang = true;
  replies_.push_back(std::move(r));
  return *this;
}

ScriptedTransport::Route& ScriptedTransport::Route::After(int frames) {
  // The delay belongs to the reply added last; a route without one gets a 200 reply to carry it.
  // After(2) lets two polls pass and answers on the third.
  if (replies_.empty()) Reply(200);
  replies_.back().delayFrames = frames < 0 ? 0 : frames;
  return *this;
}

// ---- Table ------------------------------------------------------------------------------------

ScriptedTransport::Route& ScriptedTransport::Add(HttpMethod method, std::string url, bool prefix) {
  // Registering the same method, address and kind again empties the old route and restarts its
  // count, so its new replies begin at the first.
  for (auto& r : routes_) {
    if (r->method_ == method && r->url_ == url && r->prefix_ == prefix) {
      r->replies_.clear();
      r->used_ = 0;
      return *r;
    }
  }
  // Each route is its own heap object, so references handed out earlier survive growth of routes_.
  auto route = std::make_unique<Route>();
  route->method_ = method;
  route->url_ = std::move(url);
  route->prefix_ = prefix;
  routes_.push_back(std::move(route));
  return *routes_.back();
}

ScriptedTransport::Route& ScriptedTransport::On(HttpMethod method, std::string url) {
  return Add(method, std::move(url), false);
}

ScriptedTransport::Route& ScriptedTransport::OnPrefix(HttpMethod method, std::string prefix) {
  return Add(method, std::move(prefix), true);
}

ScriptedTransport::Route* ScriptedTransport::Match(HttpMethod method, const std::string& url) {
  Route* best = nullptr;
  for (auto& r : routes_) {
    if (r->method_ != method) continue;
    // An exact route wins at once, wherever it stands in the table. Among prefixes the longest
    // wins: "/a/b/c" takes "/a/b" over "/a".
    if (!r->prefix_ && r->url_ == url) return r.get();
    if (r->prefix_ && url.starts_with(r->url_) && (!best || r->url_.size() > best->url_.size()))
      best = r.get();
  }
  return best;
}

std::vector<ScriptedTransport::RecordedRequest> ScriptedTransport::RequestsTo(
    std::string_view urlPrefix) const {
  std::vector<RecordedRequest> out;
  for (auto& r : requests_)
    if (std::string_view(r.url).starts_with(urlPrefix)) out.push_back(r);
  return out;
}

// ---- Transport --------------------------------------------------------------------------------

void ScriptedTransport::Start(const std::shared_ptr<HttpOperationState>& operation) {
  const HttpRequest& req = operation->request();
  RecordedRequest rec;
  rec.method = req.method;
  rec.url = req.url;
  rec.headers = req.headers;
  rec.form = req.form;
  // Form fields on a GET are recorded in rec.form but produce no body.
  if (req.method == HttpMethod::Post) rec.body = EncodeForm(req.form);
  rec.receive = req.receive;
  rec.filePath = req.filePath;
  rec.timeoutSeconds = req.timeoutSeconds;
  rec.frame = Time::frameCount();
  // Recorded before the lookup, so requests without a route are listed as well.
  requests_.push_back(std::move(rec));

  Pending p;
  p.operation = operation;
  p.startedAt = Time::realtimeSinceStartupAsDouble();
  if (Route* route = Match(req.method, req.url)) {
    if (route->replies_.empty()) {
      p.reply = ScriptedReply{};
    } else {
      // The last reply repeats once the list is used up: with two replies, successive requests get
      // 0, 1, 1, 1.
      size_t i = std::min(route->used_, route->replies_.size() - 1);
      p.reply = route->replies_[i];
      ++route->used_;
    }
  } else {
    std::string what =
        "no scripted reply for " + std::string(MethodName(req.method)) + " " + req.url;
    Debug::LogWarning("ScriptedTransport: " + what);
    // Queued as a failing reply, because Start must not finish the operation itself.
    p.reply.status = 0;
    p.reply.networkError = what;
  }
  pending_.push_back(std::move(p));
}

void ScriptedTransport::Cancel(HttpOperationState& operation) {
  // An entry that Poll has already taken out is not found here; the done flag set by the abort
  // gets it dropped instead.
  std::erase_if(pending_, [&](const Pending& p) { return p.operation.get() == &operation; });
}

bool ScriptedTransport::Step(Pending& p) {
  HttpOperationState& op = *p.operation;
  if (op.isDone()) return true;  // aborted while an earlier reply's callback ran
  // Counted before the test below, so a reply without delay is given on the first poll.
  ++p.polls;
  const double limit = op.request().timeoutSeconds;
  const double elapsed = Time::realtimeSinceStartupAsDouble() - p.startedAt;
  const bool answersNow = !p.reply.hang && p.polls > p.reply.delayFrames;
  // An answer due in this very poll beats the timeout. The small tolerance lets 29.999995 seconds
  // count as a limit of 30. A hanging reply with a limit of 0 stays pending until it is aborted.
  if (limit > 0 && elapsed + 1e-5 >= limit && !answersNow) {  // frame-time rounding
    op.Finish(0, "Operation timed out after " + std::to_string(static_cast<long>(elapsed * 1000)) +
                     " milliseconds with " + std::to_string(op.response().downloadedBytes) +
                     " bytes received");
    return true;
  }
  if (p.reply.hang) return false;
  if (!p.reply.networkError.empty()) {
    if (!answersNow) return false;
    op.Finish(0, p.reply.networkError);
    return true;
  }
  // The body arrives in even slices over the frames of the delay.
  const std::string& body = p.reply.body;
  const int slices = p.reply.delayFrames + 1;
  // Ten bytes with a delay of 2 make three slices: 10*1/3 = 3 bytes are due after the first poll,
  // 10*2/3 = 6 after the second and all 10 on the third, so pieces of 3, 3 and 4 arrive.
  size_t due = answersNow ? body.size() : body.size() * static_cast<size_t>(p.polls) / slices;
  // The size is announced ahead of the first bytes, so progress can be worked out from the start.
  if (p.polls == 1) {
    op.SetTotalBytes(static_cast<int64_t>(body.size()));
    if (!p.reply.contentType.empty()) op.SetContentType(p.reply.contentType);
  }
  // Nothing may be due yet: 2 bytes spread over five polls give 2*1/5 = 0 on the first. An empty
  // body never reaches Receive.
  if (due > p.delivered) {
    if (!op.Receive(std::string_view(body).substr(p.delivered, due - p.delivered))) {
      // The state prefers its own store error, such as the size limit, to this text.
      op.Finish(p.reply.status, "Failed writing received data to disk/application");
      return true;
    }
    p.delivered = due;
  }
  if (!answersNow) return false;
  op.Finish(p.reply.status, {});
  return true;
}

void ScriptedTransport::Poll() {
  // Callbacks run inside Step may send (appending to pending_) or cancel (erasing from it);
  // work on what was pending when the poll began.
  auto current = std::move(pending_);
  // A moved-from vector has no guaranteed content; clearing it makes sure that it holds just what
  // callbacks add during this poll.
  pending_.clear();
  std::vector<Pending> still;
  for (auto& p : current)
    if (!Step(p)) still.push_back(std::move(p));
  // Keep the ones that are still running and were not cancelled meanwhile, before the new ones.
  std::erase_if(still, [](const Pending& p) { return p.operation->isDone(); });
  // Older entries stay in front, so requests due in the same poll finish in the order they were
  // sent.
  still.insert(still.end(), std::make_move_iterator(pending_.begin()),
               std::make_move_iterator(pending_.end()));
  pending_ = std::move(still);
}

}  // namespace platform
