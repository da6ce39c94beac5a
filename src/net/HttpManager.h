// The game's HTTP front end. Every call to the game server goes through `Get`: the
// query-style address becomes a JSON body encrypted under a fresh key, posted as the form
// field "body" by a pooled request routine (HttpRoutine.h), whose steps run on this object.
// Requests the server configuration marks as protected are first signed by the host
// (RevData.h). Beside that: plain GETs for the WeChat open platform, images and the QR-code
// share picture.
//
// The retry budget `Retry` and the interval `RetryInterval` are shared by every request and
// start from the global retry settings when the front end is made.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/Singleton.h"
#include "net/HttpCallBackArgs.h"
#include "net/HttpRoutine.h"
#include "platform/engine/Routine.h"
#include "platform/image/Texture2D.h"

namespace game {

class HttpManager final : public MonoSingletonAutoAdd<HttpManager> {
 public:
  HttpManager() = default;
  HttpManager(const HttpManager&) = delete;

  // Puts the front end in its slot (step 2) of the start-up list.
  static void RegisterStartupStep();
  // The limit of every request ("httpTimeoutSeconds", 30 by default): the server is an
  // outside component, and a dead one must not hold a routine for ever.
  static double RequestTimeoutSeconds();

  // The address (the text before "?") of the request being prepared.
  std::string urlGet2Post;
  // The QR-code picture address found by the last QR page request.
  std::string result;

  int32_t Retry() const { return retry_; }
  void SetRetry(int32_t retry) { retry_ = retry; }
  int32_t RetryInterval() const { return retryInterval_; }
  void SetRetryInterval(int32_t seconds) { retryInterval_ = seconds; }
  // While set (the boot sets it before its first request, a login answer clears it), every
  // failed attempt of a request opens the no-network notice, which closes again when that
  // request is answered: before the farm there is no screen the player could wait on.
  bool NoticeOnFailure() const { return noticeOnFailure_; }
  void SetNoticeOnFailure(bool on) { noticeOnFailure_ = on; }

  // Sends a server request: `url` is base address + path + "?" + query. The callback runs
  // only for a successful reply; `onRefused`, the caller's failure path, after a business error
  // (a tip), a reply the callback could not read (a tip) or a final failure (requests without
  // the risk-control header only; HttpRoutine.h). `needHead` asks for the risk-control header;
  // `loadingCircle` forces it too (no indicator is shown).
  void Get(std::string_view url, bool loadingCircle, HttpSendDataCallBack callBack,
           bool needHead = false, HttpSendDataCallBack onRefused = {});
  // Posts an encrypted form through a routine from the pool. `bodyKey` is the key the body
  // was encrypted with; the current request key when none is given.
  void PostArgs(std::string url, HttpForm form, bool loadingCircle, HttpSendDataCallBack callBack,
                bool needHead, std::optional<std::string> bodyKey = std::nullopt,
                HttpSendDataCallBack onRefused = {});
  // The encrypted body of the address's query (uppercase hex). Makes a fresh request key
  // (`Global::HttpDESKEY`) and sets `urlGet2Post`. Throws QueryError for a malformed query.
  std::string Url2Json(std::string_view url);

  // A plain GET (no headers) whose reply is read as T. On a network or HTTP error the
  // no-network notice is shown and the WeChat access-token request is made again, after the
  // retry interval.
  template <class T>
  void GetRequest(std::string url, std::function<void(const T&)> callBack) {
    GetRequestText(std::move(url), [callBack = std::move(callBack)](const std::string& text) {
      if (auto record = HttpCallBackArgs::ReadRecord<T>(text)) {
        if (callBack) callBack(*record);
      } else {
        UnreadablePlainReply();
      }
    });
  }
  // A GET of an image; the callback gets the decoded texture, and is not called on failure.
  void GetTexture(std::string url,
                  std::function<void(std::shared_ptr<platform::Texture2D>)> callBack);
  // Makes the share picture with the QR code of the player's share address, writes it as
  // "/WxShareImg.png" in the persistent data folder and then sets `Global::isReady`.
  void StartInitErWeiMa();

 protected:
  void Awake() override;

 private:
  // A WeChat reply that cannot be read: its tip, and the login is offered again.
  static void UnreadablePlainReply();
  void GetRequestText(std::string url, std::function<void(const std::string&)> onText);
  platform::Routine GetRequestRoutine(std::string url,
                                      std::function<void(const std::string&)> onText);
  platform::Routine GetTextureRoutine(std::string url,
                                      std::function<void(std::shared_ptr<platform::Texture2D>)>);
  platform::Routine ErWeiMaRoutine();

  int32_t retry_ = 1;
  int32_t retryInterval_ = 5;
  bool noticeOnFailure_ = false;
};

}  // namespace game
