/*
 * Runs HTTP operations on one libcurl multi handle. Start builds a Transfer, configures its easy
 * handle and adds it; Poll then moves the data, and the callbacks pass body and progress to the
 * operation. When libcurl reports a transfer as done, Poll takes it out and finishes its
 * operation. The Transfer owns the memory libcurl points into, so a handle must leave the multi
 * handle before its Transfer is destroyed.
 */
#include "platform/http/CurlTransport.h"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>
#include <stdexcept>
#include <string>

#include "platform/http/HttpOperation.h"
#include "platform/http/UrlEncoding.h"

namespace platform {

// Held by unique_ptr so that its address stays fixed: libcurl keeps pointers to errorText and
// postBody. The shared operation keeps the callbacks' user pointer alive.
struct CurlTransport::Transfer {
  CURL* easy = nullptr;
  std::shared_ptr<HttpOperationState> operation;
  curl_slist* headers = nullptr;
  std::string postBody;
  char errorText[CURL_ERROR_SIZE] = {};

  // The easy handle goes first because it still refers to the header list.
  ~Transfer() {
    if (easy) curl_easy_cleanup(easy);
    if (headers) curl_slist_free_all(headers);
  }
};

namespace {

CURLM* Multi(void* p) {
  return static_cast<CURLM*>(p);
}

size_t OnBody(char* data, size_t size, size_t count, void* user) {
  auto* op = static_cast<HttpOperationState*>(user);
  const size_t n = size * count;
  // A count other than n is a write error to libcurl, so a rejected chunk ends the transfer with
  // an error that Poll reports.
  return op->Receive(std::string_view(data, n)) ? n : 0;  // 0 makes libcurl stop the transfer
}

int OnProgress(void* user, curl_off_t total, curl_off_t, curl_off_t, curl_off_t) {
  auto* op = static_cast<HttpOperationState*>(user);
  // libcurl passes 0 while the size is unknown, so 0 is neither stored nor checked against the
  // limit.
  if (total > 0) op->SetTotalBytes(total);
  // An announced size over the limit stops the transfer before its body arrives.
  return total > 0 && !op->AcceptsTotal(static_cast<uint64_t>(total)) ? 1 : 0;
}

// Rounds to the nearest millisecond, so 0.25 gives 250. Zero or less gives 0, which libcurl takes
// as no limit for the whole request and as its built-in default for connecting.
long Millis(double seconds) {
  return seconds > 0 ? static_cast<long>(seconds * 1000 + 0.5) : 0;
}

// A throw from here unwinds Start, and the Transfer's destructor frees the handle and headers set
// up so far.
void Check(CURLcode code, const char* what) {
  if (code != CURLE_OK)
    throw std::runtime_error(std::string("libcurl: cannot set ") + what + ": " +
                             curl_easy_strerror(code));
}

}  // namespace

CurlTransport::CurlTransport() {
  static std::once_flag once;
  // Global setup is per process, so several transports share one call.
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  multi_ = curl_multi_init();
  if (!multi_) throw std::runtime_error("libcurl: cannot create a multi handle");
}

CurlTransport::~CurlTransport() {
  // libcurl wants this order: detach the easy handles, clean them up, then clean up the multi
  // handle. Operations still running are not finished here.
  for (auto& t : transfers_) curl_multi_remove_handle(Multi(multi_), t->easy);
  transfers_.clear();
  curl_multi_cleanup(Multi(multi_));
}

void CurlTransport::Start(const std::shared_ptr<HttpOperationState>& operation) {
  const HttpRequest& req = operation->request();
  auto t = std::make_unique<Transfer>();
  t->operation = operation;
  t->easy = curl_easy_init();
  if (!t->easy) throw std::runtime_error("libcurl: cannot create a request handle");
  CURL* e = t->easy;
  HttpOperationState* op = operation.get();

  Check(curl_easy_setopt(e, CURLOPT_URL, req.url.c_str()), "the URL");
  Check(curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorText), "the error buffer");
  // Keeps libcurl from using signals for timeouts, which is unsuitable in a program with several
  // threads.
  Check(curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L), "no signals");
  Check(curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L), "redirects");
  Check(curl_easy_setopt(e, CURLOPT_MAXREDIRS, 10L), "redirects");
  // Only the web: an address (or a redirect) naming file:// or another scheme is refused.
  Check(curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https"), "the protocols");
  // Redirect targets have their own option, apart from the one for the first address.
  Check(curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https"), "the protocols");
  Check(curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &OnBody), "the body sink");
  Check(curl_easy_setopt(e, CURLOPT_WRITEDATA, op), "the body sink");
  Check(curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, &OnProgress), "progress");
  Check(curl_easy_setopt(e, CURLOPT_XFERINFODATA, op), "progress");
  // Progress is off by default in libcurl; without this line OnProgress would not be called.
  Check(curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L), "progress");
  Check(curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, Millis(req.timeoutSeconds)), "the timeout");
  Check(curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, Millis(req.connectTimeoutSeconds)),
        "the connect timeout");
  // Rounded to whole seconds but at least 1: 2.6 becomes 3 and 0.2 becomes 1. At zero or less,
  // stall detection stays off.
  if (req.stallTimeoutSeconds > 0) {
    // libcurl measures stalls in whole seconds: less than one byte a second for that long.
    long seconds = std::max(1L, static_cast<long>(req.stallTimeoutSeconds + 0.5));
    Check(curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, 1L), "the stall limit");
    Check(curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, seconds), "the stall limit");
  }
  if (req.method == HttpMethod::Post) {
    // Stored in the Transfer because libcurl doesn't copy a body given by CURLOPT_POSTFIELDS; it
    // must last until the transfer ends.
    t->postBody = EncodeForm(req.form);
    // libcurl adds "Content-Type: application/x-www-form-urlencoded" for a body set this way.
    Check(curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE,
                           static_cast<curl_off_t>(t->postBody.size())),
          "the body size");
    Check(curl_easy_setopt(e, CURLOPT_POSTFIELDS, t->postBody.c_str()), "the body");
  } else {
    Check(curl_easy_setopt(e, CURLOPT_HTTPGET, 1L), "GET");
  }
  for (const auto& h : req.headers) {
    // "Name;" is libcurl's way to send a header with an empty value ("Name:" would remove it).
    std::string line = h.value.empty() ? h.name + ";" : h.name + ": " + h.value;
    // The list copies the text, so line may go out of scope.
    t->headers = curl_slist_append(t->headers, line.c_str());
  }
  // No "Expect: 100-continue" round trip before larger bodies.
  t->headers = curl_slist_append(t->headers, "Expect:");
  Check(curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers), "the headers");

  // This only registers the request; the next Poll gets it moving.
  CURLMcode added = curl_multi_add_handle(Multi(multi_), e);
  if (added != CURLM_OK)
    throw std::runtime_error(std::string("libcurl: cannot start the request: ") +
                             curl_multi_strerror(added));
  transfers_.push_back(std::move(t));
}

// Destroys the Transfer that t refers to, so callers must not use t afterwards.
void CurlTransport::Remove(Transfer& t) {
  curl_multi_remove_handle(Multi(multi_), t.easy);
  std::erase_if(transfers_, [&](const std::unique_ptr<Transfer>& p) { return p.get() == &t; });
}

void CurlTransport::Cancel(HttpOperationState& operation) {
  for (auto& t : transfers_) {
    if (t->operation.get() == &operation) {
      Remove(*t);
      // Has to leave at once, because Remove has changed the vector this loop walks. The operation
      // isn't finished here, and one that isn't running is ignored.
      return;
    }
  }
}

void CurlTransport::WaitForActivity(double maxSeconds) {
  if (transfers_.empty() || maxSeconds <= 0) return;
  // Waits for socket activity but completes nothing; a Poll must follow. The limit is rounded to
  // milliseconds, so 0.25 waits at most 250.
  curl_multi_poll(Multi(multi_), nullptr, 0, static_cast<int>(maxSeconds * 1000 + 0.5), nullptr);
}

void CurlTransport::Poll() {
  if (transfers_.empty()) return;
  int running = 0;
  curl_multi_perform(Multi(multi_), &running);

  // Take the finished transfers out first: their callbacks may start or cancel requests.
  struct Finished {
    std::shared_ptr<HttpOperationState> operation;
    long status = 0;
    std::string error;
  };
  std::vector<Finished> finished;
  int queued = 0;
  while (CURLMsg* msg = curl_multi_info_read(Multi(multi_), &queued)) {
    if (msg->msg != CURLMSG_DONE) continue;
    auto it = std::find_if(transfers_.begin(), transfers_.end(),
                           [&](const auto& t) { return t->easy == msg->easy_handle; });
    if (it == transfers_.end()) continue;
    Transfer& t = **it;
    Finished f;
    // This shared pointer keeps the operation alive after Remove destroys the Transfer.
    f.operation = t.operation;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &f.status);
    // The text belongs to the easy handle, so it is handed over before Remove.
    char* type = nullptr;
    if (curl_easy_getinfo(t.easy, CURLINFO_CONTENT_TYPE, &type) == CURLE_OK && type)
      f.operation->SetContentType(type);
    // An HTTP status such as 404 is not a libcurl error: the error stays empty and the status
    // tells. The detailed text may be empty, hence the fallback.
    if (msg->data.result != CURLE_OK)
      f.error = t.errorText[0] ? t.errorText : curl_easy_strerror(msg->data.result);
    finished.push_back(std::move(f));
    // Comes last, since t, its error text and msg are not valid after it.
    Remove(t);
  }
  // transfers_ no longer holds these, so a callback that calls Start or Cancel can't disturb a
  // loop over it.
  for (auto& f : finished) f.operation->Finish(f.status, std::move(f.error));
}

}  // namespace platform
