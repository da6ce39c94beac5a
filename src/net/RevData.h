// The one protected request waiting for the host's risk-control token. It lives on the scene
// object "AliSDK", to which the host sends "GetToken" with the token; the waiting request is
// then posted with it in the "wToken" header.
//
// A second protected request sent before the token arrives replaces the first. A request
// whose token never comes is never sent.
#pragma once

#include <string>
#include <string_view>

#include "core/Singleton.h"
#include "net/HttpCallBackArgs.h"
#include "net/HttpRoutine.h"

namespace game {

class RevData final : public MonoSingleton<RevData> {
 public:
  // The receiver on "AliSDK" (made, surviving scene loads, when the boot flow has not).
  static RevData* Ensure();

  // Holds a request until the token comes, in place of any request already waiting.
  void Hold(std::string address, HttpForm form, HttpSendDataCallBack callBack, std::string bodyKey);
  bool IsWaiting() const { return waiting_; }

  // The host's token: kept as the risk-control token and used for the waiting request.
  void GetToken(const std::string& token);
  bool ReceiveMessage(std::string_view method, const std::string& arg) override;

  std::string url;
  HttpForm wWForm;
  HttpSendDataCallBack httpSendDataCallBack;

 private:
  std::string bodyKey_;  // the key the waiting body was encrypted with
  bool waiting_ = false;
};

}  // namespace game
