// One request to the game server in flight: a pooled routine that posts the encrypted form
// with the identity headers, unwraps the reply envelope, shows business errors as tips,
// re-sends after transport failures within the shared retry budget and hands the reply to the
// caller's callback. Routines come from the class-object pool and go back to it when their
// request is over (`HttpManager::PostArgs` takes and starts them).
//
// Headers, in this order:
//   "key"            the body key of the request (the same on every re-send);
//   "authorization"  MD5 of the stored user id and the first 8 characters of the stored token
//                    id (the whole token when it is shorter), when a user id is stored;
//   "wToken"         the host's risk-control token, when the request asks for it and one is
//                    held.
//
// Retry policy: after a failure, the first re-send goes out at once and each further one
// after `HttpManager::RetryInterval` seconds; a request is sent at most Retry + 1 times. Both
// values are read when the failure happens, so a change made meanwhile applies to requests
// already waiting. A reply that is not a JSON object with a "code", one nested deeper than the
// records ever are (JsonDepth.h) or one larger than the client's body limit counts as a failure.
//
// The caller's failure path (`onRefused`) runs after a business error (with its tip), after a
// reply the callback could not read its record from (with the tip
// `NetFeedback::kUnreadableReplyTip`), and when the request has failed for good — so a flow
// waiting on the request always gets a way on (a login button back, a request made again).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "net/HttpCallBackArgs.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/http/HttpOperation.h"
#include "platform/http/HttpTypes.h"

namespace game {

using HttpForm = std::vector<platform::HttpFormField>;

class HttpRoutine : public std::enable_shared_from_this<HttpRoutine> {
 public:
  HttpRoutine() = default;
  HttpRoutine(const HttpRoutine&) = delete;
  HttpRoutine& operator=(const HttpRoutine&) = delete;

  // The scene object component whose routines carry the request.
  void Init(platform::Component* host) { mono = host; }

  // Starts the request unless this routine is busy (then nothing happens). `bodyKey` is the
  // key the form's body was encrypted with; it travels as the "key" header. `onRefused` is the
  // caller's failure path (above).
  void Post(std::string url, HttpForm form, HttpSendDataCallBack callBack, bool needHead,
            std::string bodyKey, HttpSendDataCallBack onRefused = {});

  bool IsBusy() const { return isBusy_; }
  void SetIsBusy(bool busy) { isBusy_ = busy; }

  HttpSendDataCallBack m_CallBack;
  HttpSendDataCallBack m_OnRefused;
  HttpCallBackArgs m_CallBackArgs;  // made once, reused for every request
  int32_t m_CurrRetry = 0;
  std::string m_Url;
  HttpForm m_Form;
  platform::Ref<platform::Component> mono;

 private:
  platform::Routine Send();
  std::vector<platform::HttpHeader> Headers() const;
  // Reads a reply that arrived; false when it is not an envelope (a failure to re-send).
  bool TakeReply(const platform::HttpResponse& response);
  void CallBack();
  void Refused();
  void Finish();

  bool isBusy_ = false;
  bool needHead_ = false;
  bool noticeOnFailure_ = false;  // taken from the front end when the request starts
  bool noticeShown_ = false;
  std::string bodyKey_;
  platform::HttpOperation request_;
};

}  // namespace game
