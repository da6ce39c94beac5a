/*
 * Carries one server request from its first attempt to its last and then returns itself to the
 * pool. Post stores the request and starts Send, which loops: it posts the form, lets TakeReply
 * judge the answer, and either hands over to the callbacks or counts a failure and tries again. A
 * reply with a code other than "0" is an answer and is not sent again; a transport error or a
 * reply without a usable code is a failed attempt. Both ways out run the callbacks first and
 * Finish last, because Finish drops them.
 */
#include "net/HttpRoutine.h"

#include <nlohmann/json.hpp>

#include "core/PoolManager.h"
#include "data/EncryptionTools.h"
#include "data/records/JsonDepth.h"
#include "data/records/S2CData.h"
#include "net/ClientUserAndToken.h"
#include "net/HttpManager.h"
#include "net/NetFeedback.h"
#include "net/SAccount.h"
#include "platform/engine/Log.h"
#include "platform/http/HttpClient.h"
#include "state/Global.h"

namespace game {

namespace {

// Whether white space (ASCII, or a Unicode space a server message may carry) starts at `at`;
// `length` is its length in bytes.
bool IsSpaceAt(std::string_view text, size_t at, size_t& length) {
  static constexpr std::string_view kWide[] = {"\u00a0", "\u1680", "\u2000", "\u2001", "\u2002",
                                               "\u2003", "\u2004", "\u2005", "\u2006", "\u2007",
                                               "\u2008", "\u2009", "\u200a", "\u2028", "\u2029",
                                               "\u202f", "\u205f", "\u3000", "\u0085"};
  // `at` must lie inside the text, as this reads it unchecked. The range from tab to carriage
  // return takes in line feed, vertical tab and form feed.
  const char c = text[at];
  if (c == ' ' || (c >= '\t' && c <= '\r')) {
    length = 1;
    return true;
  }
  // The wide spaces are compared as UTF-8 bytes, two or three each. substr stops at the end of the
  // text, so a cut-off character simply does not match.
  for (std::string_view w : kWide)
    if (text.substr(at, w.size()) == w) {
      length = w.size();
      return true;
    }
  return false;
}

std::string Trim(std::string_view text) {
  size_t begin = 0, length = 0;
  while (begin < text.size() && IsSpaceAt(text, begin, length)) begin += length;
  size_t end = text.size();
  // An ideographic space, "ok" and a blank make 6 bytes: begin moves to 3, the blank brings end to
  // 5, no space ends there, and "ok" remains.
  for (bool trimmed = true; trimmed && end > begin;) {
    trimmed = false;
    // A space character ends at `end`; try each possible start (1 to 3 bytes back).
    for (size_t back = 1; back <= 3 && back <= end - begin; ++back)
      if (IsSpaceAt(text, end - back, length) && length == back) {
        // The length has to equal the step back, or a space further left would count: in "a b",
        // two bytes back is a blank of length 1, which does not reach the end.
        end -= back;
        trimmed = true;
        break;
      }
  }
  return std::string(text.substr(begin, end - begin));
}

}  // namespace

void HttpRoutine::Post(std::string url, HttpForm form, HttpSendDataCallBack callBack, bool needHead,
                       std::string bodyKey, HttpSendDataCallBack onRefused) {
  // A routine serves one request at a time; a second Post while it is busy is ignored, callbacks
  // included.
  if (isBusy_) return;
  m_Url = std::move(url);
  m_Form = std::move(form);
  m_CallBack = std::move(callBack);
  m_OnRefused = std::move(onRefused);
  needHead_ = needHead;
  bodyKey_ = std::move(bodyKey);
  m_CurrRetry = 0;
  m_CallBackArgs.Clear();
  // Taken once per request, so switching the notice off meanwhile does not change how this request
  // reports its failures.
  noticeOnFailure_ = HttpManager::Inst()->NoticeOnFailure();
  noticeShown_ = false;
  // Set before the coroutine starts, since Send clears it when the request is over.
  isBusy_ = true;
  platform::Component* host = mono.get();
  if (!host) host = HttpManager::Inst();
  host->StartCoroutine(Send());
}

// Built anew for each attempt, so a re-send carries the user, token and wToken of that moment,
// while the body key stays the one the form was encrypted with.
std::vector<platform::HttpHeader> HttpRoutine::Headers() const {
  std::vector<platform::HttpHeader> headers;
  headers.push_back({"key", bodyKey_});
  const std::string userId = ClientUserAndToken::UserID();
  if (!userId.empty())
    headers.push_back({"authorization", Encrypt::Md5(userId, ClientUserAndToken::TokenID())});
  if (needHead_ && !SAccount::aliWtoken.empty()) headers.push_back({"wToken", SAccount::aliWtoken});
  return headers;
}

platform::Routine HttpRoutine::Send() {
  // The pool may drop its reference while the request runs; the routine keeps itself.
  std::shared_ptr<HttpRoutine> self = shared_from_this();
  for (;;) {
    m_CallBackArgs.Value.clear();
    m_CallBackArgs.ValueFirst.clear();
    std::string failure;
    if (platform::HttpClient* http = platform::HttpClient::Current()) {
      platform::HttpRequest request;
      request.method = platform::HttpMethod::Post;
      request.url = m_Url;
      // Copied rather than moved, because a re-send needs the same form again.
      request.form = m_Form;
      request.headers = Headers();
      request.timeoutSeconds = HttpManager::RequestTimeoutSeconds();
      request_ = http->Send(std::move(request));
      platform::HttpResponse response = co_await request_;
      if (response.ok()) {
        // TakeReply has filled the arguments by the time it returns true; on false the reply goes
        // the same way as a transport error.
        if (TakeReply(response)) {
          if (noticeShown_) NetFeedback::Current().HideNoNetView();
          CallBack();
          Finish();
          co_return;
        }
        failure = "the reply is not a JSON object with a \"code\"";
      } else {
        failure = response.error;
      }
    } else {
      failure = "no HTTP client is running";
    }
    request_ = {};
    // The no-network notice includes the start picture's "网络未连接" that a failed request shows.
    if (noticeOnFailure_) {
      NetFeedback::Current().ShowNoNetView();
      noticeShown_ = true;
    } else {
      NetFeedback::Current().RequestFailed();
    }

    // With a Retry() of 1 and a RetryInterval() of 5, the first failure is re-sent at once. The
    // second waits 5 seconds, the count becomes 2, and the request is given up.
    if (m_CurrRetry >= 1)
      co_await platform::WaitForSecondsRealtime(HttpManager::Inst()->RetryInterval());
    ++m_CurrRetry;
    if (m_CurrRetry <= HttpManager::Inst()->Retry()) continue;

    // Looks for "405" anywhere in the error text and then puts the shared retry budget back to the
    // global setting, for later requests as well.
    if (failure.find("405") != std::string::npos)
      HttpManager::Inst()->SetRetry(Global::Inst()->Retry);
    platform::Debug::LogWarning("request failed after " + std::to_string(m_CurrRetry) +
                                " attempts: " + m_Url + ": " + failure);
    isBusy_ = false;
    m_CallBackArgs.HasError = true;
    // The refusal callback finds the error text where a reply would otherwise be.
    m_CallBackArgs.Value = failure;
    Refused();
    Finish();
    co_return;
  }
}

bool HttpRoutine::TakeReply(const platform::HttpResponse& response) {
  using Json = nlohmann::ordered_json;
  // Too deep to write "data" back without overflowing the stack, or too wide to parse in
  // reasonable time (JsonDepth.h).
  if (JsonShapeProblem(response.text)) return false;
  // With exceptions turned off, bad JSON gives a discarded value, which is not an object and so
  // leaves by the next line.
  const Json reply = Json::parse(response.text, nullptr, false);
  if (!reply.is_object()) return false;
  auto code = reply.find("code");
  if (code == reply.end() || code->is_null()) return false;
  S2CData envelope;
  try {
    FromJson(reply, envelope);
  } catch (const RecordError&) {
    return false;  // a "code" that is neither text nor number
  }

  HttpCallBackArgs& args = m_CallBackArgs;
  // Cleared only once the reply is accepted; after the earlier returns the routine stays busy for
  // its next attempt.
  isBusy_ = false;
  args.HasError = false;
  args.Value = response.text;
  if (envelope.code == "0") {
    args.HasDataError = false;
    args.HasDataErrorMsg = "返回无误";
    args.dataCode = "0";
  } else {
    args.HasDataError = true;
    args.dataCode = envelope.code;
    args.HasDataErrorMsg = Trim(envelope.msg);
  }
  // A missing or null "data" leaves ValueFirst as Send emptied it, so Json2TFirst gives none. The
  // replace handler keeps dump from throwing on invalid UTF-8.
  if (auto data = reply.find("data"); data != reply.end() && !data->is_null())
    args.ValueFirst = data->dump(-1, ' ', false, Json::error_handler_t::replace);
  args.Data.assign(response.text.begin(), response.text.end());
  return true;
}

void HttpRoutine::CallBack() {
  if (m_CallBackArgs.HasDataError) {
    NetFeedback::Current().ShowTip(m_CallBackArgs.HasDataErrorMsg);
    Refused();
    return;
  }
  if (!m_CallBack) return;
  try {
    m_CallBack(m_CallBackArgs);
  } catch (const std::exception& e) {
    // The caller's fault ends the caller's handling only; the routine still goes back.
    platform::Debug::LogError(std::string("request callback failed: ") + e.what());
  }
  // Known only after the callback has run, since its own Json2T calls set the mark. The refusal
  // callback then follows the success callback for the same reply.
  if (m_CallBackArgs.ReplyUnreadable()) {
    // The callback could not act on the reply: for the player this is a failed request.
    platform::Debug::LogWarning("reply could not be read: " + m_Url);
    NetFeedback::Current().ShowTip(NetFeedback::kUnreadableReplyTip);
    Refused();
  }
}

void HttpRoutine::Refused() {
  if (!m_OnRefused) return;
  try {
    m_OnRefused(m_CallBackArgs);
  } catch (const std::exception& e) {
    platform::Debug::LogError(std::string("refusal callback failed: ") + e.what());
  }
}

// The callbacks are released before the routine is back in the pool, so what they captured does
// not live on in an idle object. A request started from a callback gets another routine, as this
// one is not yet returned. Nothing here may be touched after the last line, because the next user
// may already own it.
void HttpRoutine::Finish() {
  m_CurrRetry = 0;
  m_Url.clear();
  m_CallBackArgs.Data.clear();
  m_CallBack = nullptr;
  m_OnRefused = nullptr;
  request_ = {};
  PoolManager::Inst()->EnqueueClassObject(shared_from_this());
}

}  // namespace game
