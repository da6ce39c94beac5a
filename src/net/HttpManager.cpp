/*
 * Prepares requests and starts the coroutines that carry them. A server request is split at its
 * "?", its query is encrypted under a new key, and the form then goes either straight to a pooled
 * routine or to RevData, where it waits for the host's signature. The address and key of the
 * request being prepared sit in shared fields that the next request overwrites, so a request that
 * may go out later needs its own copy of both. The plain GETs bypass that path: they run as
 * coroutines of this object and have no retry count.
 */
#include "net/HttpManager.h"

#include "core/LifeCycle.h"
#include "core/PoolManager.h"
#include "data/EncryptionTools.h"
#include "net/ClientUserAndToken.h"
#include "net/NetFeedback.h"
#include "net/NetHooks.h"
#include "net/NetWorkUtil.h"
#include "net/QueryJson.h"
#include "net/RevData.h"
#include "net/SAccount.h"
#include "net/WXLogin.h"
#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/host/HostStandIn.h"
#include "platform/http/HttpClient.h"
#include "platform/http/UrlEncoding.h"
#include "platform/image/Png.h"
#include "state/ClientSettings.h"
#include "state/Global.h"

namespace game {

namespace {

// Without a "?" find gives npos and the whole text is returned. The log line in Get uses this so
// that the query's values stay out of the log.
std::string_view AddressOf(std::string_view url) {
  return url.substr(0, url.find('?'));
}

platform::HttpRequest PlainGet(std::string url, platform::HttpReceive receive) {
  platform::HttpRequest request;
  request.method = platform::HttpMethod::Get;
  request.url = std::move(url);
  request.receive = receive;
  request.timeoutSeconds = HttpManager::RequestTimeoutSeconds();
  return request;
}

// The QR-code service: its own setting, else the game server (whose stand-in serves it).
std::string QrServiceUrl() {
  std::string url = ClientSettings::Get().String("qrServiceUrl");
  if (url.empty()) return SAccount::Inst().baseUrl;
  // The caller appends a relative path, so the address has to end in a slash.
  if (url.back() != '/') url += '/';
  return url;
}

// The page names the picture without its scheme ("//host/path", read from after the "//"):
// it is reached with the scheme of the page itself.
std::string PictureUrl(const std::string& page, const std::string& found) {
  if (found.find("://") != std::string::npos) return found;
  const size_t scheme = page.find("://");
  return (scheme == std::string::npos ? std::string("http") : page.substr(0, scheme)) + "://" +
         found;
}

}  // namespace

double HttpManager::RequestTimeoutSeconds() {
  const int seconds = ClientSettings::Get().Int("httpTimeoutSeconds", 30);
  // A setting of 0 or below counts as 30, so a request cannot be left without a limit by
  // configuration.
  return seconds > 0 ? seconds : 30;
}

void HttpManager::RegisterStartupStep() {
  LifeCycleAddConfig::Register(StartupStep::HttpManager,
                               [] { return AsLifeObject(HttpManager::Inst()); });
}

void HttpManager::Awake() {
  // These are copies: SetRetry changes the budget here while Global keeps the configured one,
  // which HttpRoutine can then restore.
  retry_ = Global::Inst()->Retry;
  retryInterval_ = Global::Inst()->RetryInterval;
  // Once per process: the pool manager keeps the registration for every pool it makes.
  static const bool registered = [] {
    PoolManager::RegisterResideCount<HttpRoutine>(3);
    return true;
  }();
  (void)registered;
}

// ---- Server requests --------------------------------------------------------------------------

void HttpManager::Get(std::string_view url, bool loadingCircle, HttpSendDataCallBack callBack,
                      bool needHead, HttpSendDataCallBack onRefused) {
  NetWorkUtil::CheckNet();
  const bool protectedOpen = Global::Inst()->gameConfig.aliyun_protected_open == 1;
  std::string body;
  // A query that cannot be turned into JSON ends the request here: nothing is posted and neither
  // callback runs.
  try {
    body = Url2Json(url);
  } catch (const std::exception& e) {
    platform::Debug::LogError("request not sent to " + std::string(AddressOf(url)) + ": " +
                              e.what());
    return;
  }
  // Taken now: a later request replaces the current key before a signed one goes out.
  std::string bodyKey = Global::HttpDESKEY;
  HttpForm form;
  form.push_back({"body", body});

  // Signing needs both the server's switch and needHead; with either one off the form is posted at
  // once. loadingCircle plays no part in this choice, as it raises needHead only inside PostArgs.
  if (!protectedOpen || !needHead) {
    PostArgs(urlGet2Post, std::move(form), loadingCircle, std::move(callBack), needHead,
             std::move(bodyKey), std::move(onRefused));
    return;
  }
  // Held before the host is asked, so the request is already in place when the signature arrives.
  // The key travels with it because the shared one may have changed by then.
  RevData::Ensure()->Hold(urlGet2Post, std::move(form), std::move(callBack), std::move(bodyKey));
  platform::HostStandIn* host = platform::HostStandIn::Current();
  if (!host) {
    platform::Debug::LogError("protected request waits for a host that is not there");
    return;
  }
  try {
    host->vmpSign("body=" + body);
  } catch (const platform::HostError& e) {
    platform::Debug::LogError(std::string("vmpSign: ") + e.what());
  }
}

void HttpManager::PostArgs(std::string url, HttpForm form, bool loadingCircle,
                           HttpSendDataCallBack callBack, bool needHead,
                           std::optional<std::string> bodyKey, HttpSendDataCallBack onRefused) {
  if (loadingCircle) {
    needHead = true;
    // The wrapper is never empty, even around an empty callback, so HttpRoutine's own test for a
    // missing callback passes and the inner one has to be tested here; calling an empty
    // std::function throws.
    callBack = [inner = std::move(callBack)](const HttpCallBackArgs& args) {
      if (inner) inner(args);
    };
  }
  // This reference ends with the method; from then on the routine stays alive through the one its
  // own coroutine holds.
  std::shared_ptr<HttpRoutine> routine = PoolManager::Inst()->DequeueClassObject<HttpRoutine>();
  routine->Init(this);
  // Falling back to the shared key is right only while no other request has been prepared since
  // this form was encrypted; otherwise the "key" header would not match the body.
  routine->Post(std::move(url), std::move(form), std::move(callBack), needHead,
                bodyKey ? std::move(*bodyKey) : Global::HttpDESKEY, std::move(onRefused));
}

// The query is converted before anything shared is written, so a malformed one throws with the
// previous key and address still in place.
std::string HttpManager::Url2Json(std::string_view url) {
  SplitUrl split = SplitAtQuery(url);
  const std::string json = QueryToJson(split.query);
  std::string key = RandomSystemUtil::CreateRKey();
  Global::HttpDESKEY = key;
  urlGet2Post = std::move(split.address);
  return EncryptionTools::Inst()->DESEncrypt(json, key, false);
}

// ---- Plain requests ---------------------------------------------------------------------------

void HttpManager::UnreadablePlainReply() {
  NetFeedback::Current().ShowTip(NetFeedback::kUnreadableReplyTip);
  if (const auto& failed = NetHooks::Get().loginFailed) failed();
}

void HttpManager::GetRequestText(std::string url, std::function<void(const std::string&)> onText) {
  StartCoroutine(GetRequestRoutine(std::move(url), std::move(onText)));
}

platform::Routine HttpManager::GetRequestRoutine(std::string url,
                                                 std::function<void(const std::string&)> onText) {
  if (platform::HttpClient* http = platform::HttpClient::Current()) {
    platform::HttpOperation op = http->Send(PlainGet(std::move(url), platform::HttpReceive::Text));
    platform::HttpResponse response = co_await op;
    if (response.ok()) {
      onText(response.text);
      co_return;
    }
    // The address carries the app secret and the player's codes: only the error is logged.
    platform::Debug::LogWarning("WeChat request failed: " + response.error);
  }
  // Reached both without an HTTP client and after a failed reply. onText is dropped: recovery
  // starts again from the access-token request, not from the request that failed.
  NetFeedback::Current().ShowNoNetView();
  // Asked again after the retry interval rather than at once, so a platform that is down is
  // not flooded with requests.
  co_await platform::WaitForSecondsRealtime(RetryInterval());
  WXLogin::Inst()->OnClickGetAccessToken();
}

void HttpManager::GetTexture(std::string url,
                             std::function<void(std::shared_ptr<platform::Texture2D>)> callBack) {
  StartCoroutine(GetTextureRoutine(std::move(url), std::move(callBack)));
}

platform::Routine HttpManager::GetTextureRoutine(
    std::string url, std::function<void(std::shared_ptr<platform::Texture2D>)> callBack) {
  platform::HttpClient* http = platform::HttpClient::Current();
  if (!http) co_return;
  platform::HttpOperation op = http->Send(PlainGet(std::move(url), platform::HttpReceive::Texture));
  platform::HttpResponse response = co_await op;
  // A reply can be ok and still carry no texture, so both are tested before the callback may run.
  if (!response.ok() || !response.texture) {
    platform::Debug::LogWarning("image not downloaded: " + response.error);
    co_return;
  }
  if (callBack) callBack(response.texture);
}

// ---- QR-code share picture --------------------------------------------------------------------

void HttpManager::StartInitErWeiMa() {
  StartCoroutine(ErWeiMaRoutine());
}

platform::Routine HttpManager::ErWeiMaRoutine() {
  platform::HttpClient* http = platform::HttpClient::Current();
  if (!http) co_return;
  // The share address is a whole URL: encoded, so its own "&" and "?" stay in the text.
  const std::string page = QrServiceUrl() + "api/qrcode/code?text=" +
                           platform::UrlEncode(ClientUserAndToken::ShareUrl());
  platform::HttpOperation pageOp = http->Send(PlainGet(page, platform::HttpReceive::Text));
  platform::HttpResponse pageReply = co_await pageOp;
  if (pageReply.ok()) {
    const std::string& text = pageReply.text;
    const size_t marker = text.find("<img src=");
    // In <img src="//host/p.png"> the marker has 9 characters, the quote 1 and the slashes 2, so
    // start lands on the "h" of host.
    const size_t start = marker + 12;  // the marker, its opening quote and the "//"
    // The missing marker is tested first because npos + 12 wraps round to 11, which would pass as
    // a real position in the text.
    const size_t end = marker == std::string::npos || start > text.size() ? std::string::npos
                                                                          : text.find('"', start);
    // result is a member and is written only when a picture is found. After a failed page the
    // address from an earlier one remains, and the download below goes on with it.
    if (end != std::string::npos)
      result = text.substr(start, end - start);
    else
      platform::Debug::LogWarning("QR page names no picture");
  } else {
    platform::Debug::LogWarning("QR page request failed: " + pageReply.error);
  }
  if (result.empty()) co_return;  // no picture known yet: the next share asks again

  platform::HttpOperation pictureOp =
      http->Send(PlainGet(PictureUrl(page, result), platform::HttpReceive::Texture));
  platform::HttpResponse picture = co_await pictureOp;
  if (!picture.ok() || !picture.texture) {
    platform::Debug::LogWarning("QR picture not downloaded: " + picture.error);
    co_return;
  }
  // The flag is raised only once the file has been written, so code that waits for isReady does
  // not look for a picture that is not there yet.
  if (platform::WritePng(platform::Application::persistentDataPath() + "/WxShareImg.png",
                         *picture.texture))
    Global::Inst()->isReady = true;
}

}  // namespace game
