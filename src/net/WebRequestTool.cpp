/*
 * Sends single GET or form POST requests and hands the outcome to a callback. The public calls all
 * end in the coroutine Run, which waits for the response without blocking the frame. The pair
 * versions wrap the caller's callback in one that first cuts the reply with SplitPairs, also when
 * the request failed.
 */
#include "net/WebRequestTool.h"

#include "core/FrameHooks.h"
#include "platform/engine/Log.h"
#include "platform/http/HttpClient.h"

namespace game {

namespace {

constexpr double kTimeoutSeconds = 15;

}  // namespace

void WebRequestTool::Get(std::string url, TextCallBack callBack) {
  FrameHookRuntime::Inst()->StartCoroutine(Run(std::move(url), false, {}, std::move(callBack)));
}

void WebRequestTool::Get(std::string url, PairsCallBack callBack) {
  // The lambda takes two strings, so this resolves to the text overload and does not call itself.
  Get(std::move(url),
      [callBack = std::move(callBack)](const std::string& error, const std::string& text) {
        if (callBack) callBack(error, SplitPairs(text));
      });
}

void WebRequestTool::Post(std::string url, const TextMap<std::string>& fields,
                          PairsCallBack callBack) {
  TextCallBack done = [callBack = std::move(callBack)](const std::string& error,
                                                       const std::string& text) {
    // Only the POST logs its failure here; a GET leaves the error to its callback.
    if (!error.empty()) platform::Debug::LogError("post failed: " + error);
    if (callBack) callBack(error, SplitPairs(text));
  };
  FrameHookRuntime::Inst()->StartCoroutine(Run(std::move(url), true, fields, std::move(done)));
}

// The parameters are taken by value because the coroutine outlives the call that started it; a
// reference to the caller's fields could dangle after the wait.
platform::Routine WebRequestTool::Run(std::string url, bool post, TextMap<std::string> fields,
                                      TextCallBack done) {
  platform::HttpClient* http = platform::HttpClient::Current();
  if (!http) {
    // A missing client is reported through the callback as well, so the caller gets an answer on
    // this path too.
    if (done) done("no HTTP client is running", {});
    co_return;
  }
  platform::HttpRequest request;
  request.method = post ? platform::HttpMethod::Post : platform::HttpMethod::Get;
  request.url = std::move(url);
  for (const auto& [name, value] : fields) request.form.push_back({name, value});
  request.timeoutSeconds = kTimeoutSeconds;
  platform::HttpOperation op = http->Send(std::move(request));
  platform::HttpResponse response = co_await op;
  if (done) done(response.ok() ? std::string() : response.error, response.text);
}

// "a=1&b=x=2" gives a as "1" and b as "x=2". A closing "&" leaves an empty last piece, which has
// no "=": "a=1&" logs an error and still gives a. "a=" is valid and gives an empty value.
TextMap<std::string> WebRequestTool::SplitPairs(std::string_view text) {
  TextMap<std::string> pairs;
  if (text.empty()) return pairs;
  size_t pos = 0;
  for (;;) {
    const size_t amp = text.find('&', pos);
    const std::string_view piece =
        text.substr(pos, amp == std::string_view::npos ? std::string_view::npos : amp - pos);
    const size_t eq = piece.find('=');
    if (eq == std::string_view::npos) {
      platform::Debug::LogError("reply piece without \"=\": " + std::to_string(pairs.size()) +
                                " pairs read");
      return pairs;
    }
    const std::string_view name = piece.substr(0, eq);
    // The first value of a repeated name stays, and the pieces after the repeat are not read.
    if (pairs.Contains(name)) {
      platform::Debug::LogError("reply names \"" + std::string(name) + "\" twice");
      return pairs;
    }
    pairs.Set(name, std::string(piece.substr(eq + 1)));
    if (amp == std::string_view::npos) return pairs;
    pos = amp + 1;
  }
}

}  // namespace game
