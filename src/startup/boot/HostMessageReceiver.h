// The receiver of the host's WeChat answers, on the scene object "QVM_MSG" that the boot makes:
// the authorization code goes to the login, a refused authorization shows the tip "登陆失败"
// and lets the player press the login button again, share answers are ignored.
#pragma once

#include <string>
#include <string_view>

#include "platform/engine/Component.h"

namespace game {

class HostMessageReceiver final : public platform::Component {
 public:
  void ReceiveAuthorizeMsg(const std::string& code);
  void ReceiveAuthorizeErrorMsg(const std::string& error);
  void ReceiveShareCallBack(const std::string&) {}

  bool ReceiveMessage(std::string_view method, const std::string& arg) override;
};

}  // namespace game
