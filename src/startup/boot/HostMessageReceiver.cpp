/*
 * Maps a method name and its single string argument onto a handler: a WeChat code is passed on to
 * the login, a refusal is logged, shown as a tip and followed by giving the login button back.
 */
#include "startup/boot/HostMessageReceiver.h"

#include "net/NetFeedback.h"
#include "net/WXLogin.h"
#include "platform/engine/Log.h"
#include "startup/boot/MainViewController.h"

namespace game {

void HostMessageReceiver::ReceiveAuthorizeMsg(const std::string& code) {
  WXLogin::Inst()->ShowAuthronzeMsg(code);
}

void HostMessageReceiver::ReceiveAuthorizeErrorMsg(const std::string& error) {
  platform::Debug::LogWarning("WeChat authorization refused: " + error);
  NetFeedback::Current().ShowTip("登陆失败");
  // The login button was switched off by the press; the player may try again.
  MainViewController::EnableLoginButton();
}

bool HostMessageReceiver::ReceiveMessage(std::string_view method, const std::string& arg) {
  if (method == "ReceiveAuthorizeMsg") {
    ReceiveAuthorizeMsg(arg);
  } else if (method == "ReceiveAuthorizeErrorMsg") {
    ReceiveAuthorizeErrorMsg(arg);
  } else if (method == "ReceiveShareCallBack") {
    ReceiveShareCallBack(arg);
  } else {
    // An unmatched name runs no handler and returns false, so the caller can tell it from a
    // handled message.
    return false;
  }
  return true;
}

}  // namespace game
