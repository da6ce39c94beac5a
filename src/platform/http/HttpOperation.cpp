/*
 * Gathers the body of one request in memory or in a ".part" file, settles its outcome and passes
 * it to callbacks or an awaiting routine. A transport feeds Receive and ends with Finish, which
 * closes the file, picks the result and runs the callbacks; Abort leaves through FinishAborted,
 * which drops them. The first store error is kept in one string that blocks further bytes and
 * outranks the transport's own error. Once the done flag is set, neither ending has any further
 * effect.
 */
#include "platform/http/HttpOperation.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/engine/Log.h"
#include "platform/http/IHttpTransport.h"
#include "platform/image/Png.h"

namespace platform {

namespace {

// The status line an HTTP error reads as; callers look for the code in it (e.g. "405").
std::string StatusLine(long code) {
  static const std::pair<long, const char*> kReasons[] = {
      {400, "Bad Request"},
      {401, "Unauthorized"},
      {403, "Forbidden"},
      {404, "Not Found"},
      {405, "Method Not Allowed"},
      {408, "Request Timeout"},
      {409, "Conflict"},
      {410, "Gone"},
      {413, "Payload Too Large"},
      {429, "Too Many Requests"},
      {500, "Internal Server Error"},
      {501, "Not Implemented"},
      {502, "Bad Gateway"},
      {503, "Service Unavailable"},
      {504, "Gateway Timeout"},
  };
  std::string line = "HTTP/1.1 " + std::to_string(code);
  // 404 gives "HTTP/1.1 404 Not Found"; a code outside the table, such as 418, gives just
  // "HTTP/1.1 418".
  for (auto& [c, reason] : kReasons)
    if (c == code) return line + " " + reason;
  return line;
}

const HttpResponse& NoResponse() {
  // Static, so the reference an empty handle gives out stays valid after the call.
  static const HttpResponse none;
  return none;
}

const HttpRequest& NoRequest() {
  static const HttpRequest none;
  return none;
}

}  // namespace

// ---- HttpOperationState ---------------------------------------------------------------------

HttpOperationState::HttpOperationState(HttpRequest request) : request_(std::move(request)) {}

HttpOperationState::~HttpOperationState() {
  // A state dropped before it finished (its transport gone) leaves no partial file.
  if (part_) {
    // part_ is set only until Finish or FinishAborted closes it, so a completed download is not
    // touched here. Closing comes first because some systems refuse to remove an open file.
    ClosePartFile();
    DiscardPartFile();
  }
}

float HttpOperationState::progress() const {
  if (response_.result == HttpResult::Success) return 1.f;
  // Covers both the unknown size (-1) and an announced size of 0, which would divide by zero.
  if (totalBytes_ <= 0) return 0.f;
  double ratio = static_cast<double>(response_.downloadedBytes) / static_cast<double>(totalBytes_);
  // More may arrive than was announced: 150 bytes of 100 still reads as 1.
  return static_cast<float>(ratio < 1 ? ratio : 1);
}

bool HttpOperationState::Prepare(std::string& error) {
  if (request_.receive != HttpReceive::File) return true;
  if (request_.filePath.empty()) {
    error = storeError_ = "no file path given for the download of " + request_.url;
    return false;
  }
  std::error_code ec;
  auto parent = std::filesystem::path(request_.filePath).parent_path();
  // The error code is not checked: if the directory is missing, the fopen below fails and reports
  // it.
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  partPath_ = request_.filePath + ".part";
  part_ = std::fopen(partPath_.c_str(), "wb");
  if (!part_) {
    error = storeError_ = "cannot write " + partPath_ + ": " + std::strerror(errno);
    return false;
  }
  return true;
}

bool HttpOperationState::AcceptsTotal(uint64_t total) {
  const int64_t cap = request_.maxBodyBytes;
  // The limit itself is still allowed: with 1048576, a total of 1048576 passes and 1048577 does
  // not. Testing for cap <= 0 first keeps a negative value out of the unsigned cast.
  if (cap <= 0 || total <= static_cast<uint64_t>(cap)) return true;
  if (storeError_.empty())
    storeError_ = "the reply is larger than " + std::to_string(cap) + " bytes";
  response_.bodyTooLarge = true;
  return false;
}

bool HttpOperationState::Receive(std::string_view bytes) {
  if (response_.isDone || !storeError_.empty()) return false;
  // Checked before anything is stored, so a piece that crosses the limit is refused whole and
  // downloadedBytes counts stored bytes only.
  if (!AcceptsTotal(response_.downloadedBytes + bytes.size())) return false;
  if (request_.receive == HttpReceive::File) {
    if (!part_ || std::fwrite(bytes.data(), 1, bytes.size(), part_) != bytes.size()) {
      storeError_ = "cannot write " + partPath_ + ": " + std::strerror(errno);
      return false;
    }
  } else {
    response_.text.append(bytes);
  }
  response_.downloadedBytes += bytes.size();
  return true;
}

void HttpOperationState::ClosePartFile() {
  if (!part_) return;
  // fclose flushes what is still buffered, so a full disk may show up only here. An earlier error
  // is kept, being the cause.
  if (std::fclose(part_) != 0 && storeError_.empty())
    storeError_ = "cannot write " + partPath_ + ": " + std::strerror(errno);
  part_ = nullptr;
}

void HttpOperationState::DiscardPartFile() {
  if (partPath_.empty()) return;
  std::error_code ec;
  std::filesystem::remove(partPath_, ec);
}

void HttpOperationState::Finish(long responseCode, std::string networkError) {
  if (response_.isDone) return;
  // Must precede the choice of result, since closing can add a store error, and the rename below
  // needs all bytes written.
  ClosePartFile();
  response_.responseCode = responseCode;
  // Store errors come first: a transport that stopped because Receive refused bytes passes its own
  // text too, which would hide the real reason.
  if (!storeError_.empty()) {
    response_.result = HttpResult::DataError;
    response_.error = storeError_;
  } else if (!networkError.empty()) {
    response_.result = HttpResult::ConnectionError;
    response_.error = std::move(networkError);
  } else if (responseCode >= 400) {
    response_.result = HttpResult::ProtocolError;
    response_.error = StatusLine(responseCode);
  } else {
    // Provisional: a failed decode or rename below turns it into DataError.
    response_.result = HttpResult::Success;
    if (request_.receive == HttpReceive::Texture) {
      try {
        response_.texture = DecodePng(response_.text);
      } catch (const ImageError& e) {
        response_.result = HttpResult::DataError;
        response_.error = std::string("cannot decode the image: ") + e.what();
      }
    } else if (request_.receive == HttpReceive::File) {
      std::error_code ec;
      // The suffix is simply appended, so both names lie in the same directory and no copy between
      // file systems is needed. An existing file of that name is replaced.
      std::filesystem::rename(partPath_, request_.filePath, ec);
      if (ec) {
        response_.result = HttpResult::DataError;
        response_.error =
            "cannot move " + partPath_ + " to " + request_.filePath + ": " + ec.message();
      } else {
        response_.filePath = request_.filePath;
      }
    }
  }
  // Also covers HTTP errors, whose body went into the part file like any other.
  if (request_.receive == HttpReceive::File && response_.result != HttpResult::Success)
    DiscardPartFile();
  // Set before the callbacks run, so an Abort from inside one does nothing and an OnCompleted from
  // inside one runs at once.
  response_.isDone = true;
  transport_ = nullptr;
  auto callbacks = std::move(completions_);
  completions_.clear();
  for (auto& cb : callbacks) {
    // A failing callback must not take the frame (or the other callbacks) down with it.
    try {
      cb(response_);
    } catch (const std::exception& e) {
      Debug::LogError("HTTP completion callback of " + request_.url + " failed: " + e.what());
    }
  }
}

void HttpOperationState::FinishAborted() {
  if (response_.isDone) return;
  ClosePartFile();
  if (request_.receive == HttpReceive::File) DiscardPartFile();
  response_.result = HttpResult::Aborted;
  response_.error = "Request aborted";
  response_.isDone = true;
  transport_ = nullptr;
  completions_.clear();
}

void HttpOperationState::AddCompletion(std::function<void(const HttpResponse&)> callback) {
  if (!callback) return;
  // After an abort the callback is dropped unrun. One run directly here passes its exceptions to
  // the caller, unlike those run by Finish.
  if (!response_.isDone) {
    completions_.push_back(std::move(callback));
  } else if (response_.result != HttpResult::Aborted) {
    callback(response_);
  }
}

// ---- HttpOperation --------------------------------------------------------------------------

const HttpRequest& HttpOperation::request() const {
  return state_ ? state_->request() : NoRequest();
}

const HttpResponse& HttpOperation::response() const {
  return state_ ? state_->response() : NoResponse();
}

void HttpOperation::Abort() const {
  if (!state_ || state_->isDone()) return;
  // Cancel has to come before FinishAborted, which clears the transport pointer. The pointer is
  // null for a request that never started.
  if (IHttpTransport* t = state_->transport()) t->Cancel(*state_);
  state_->FinishAborted();
}

const HttpOperation& HttpOperation::OnCompleted(
    std::function<void(const HttpResponse&)> callback) const {
  if (state_) state_->AddCompletion(std::move(callback));
  return *this;
}

// After a normal resume the state is done and nothing happens. Otherwise the abort hits the shared
// state, so other handles to the same request see it as well.
HttpOperation::Awaiter::~Awaiter() {
  // Destroyed while suspended means the awaiting routine was ended.
  if (suspended_ && state_ && !state_->isDone()) HttpOperation(state_).Abort();
}

HttpResponse HttpOperation::Awaiter::await_resume() const {
  // With no state await_ready is true, so the routine gets here without suspending; the made-up
  // response is marked done so that it does not look like one in progress.
  if (state_) return state_->response();
  HttpResponse none;
  none.isDone = true;
  none.result = HttpResult::Aborted;
  none.error = "no request was sent";
  return none;
}

}  // namespace platform
