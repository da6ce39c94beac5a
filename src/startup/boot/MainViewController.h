// The controller of the login screen: shows the login button to a new player, logs a returning
// player in silently with the stored ids, and handles the login answers (the player record,
// the account status, the stored ids and clocks, then the loading of the farm).
#pragma once

#include "core/MessageSystem.h"
#include "net/HttpCallBackArgs.h"
#include "platform/engine/Object.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Selectable.h"
#include "ui/ControllerBase.h"

namespace game {

class MainViewController final : public ControllerBase {
 public:
  // Handler of EVENT_GAME_LOGINBTN: [true] when no ids are stored (show the button), [false]
  // for a returning player (hide it and log in silently).
  void RefreshLoginBTN(const MsgArgs& args);
  // The press of the login button: the typed-id login when allowed, else the WeChat login.
  void Login();

  // The silent-login answer; without stored ids afterwards it falls back to the WeChat login.
  static void InitGameConfigNoClientData(const HttpCallBackArgs& args);
  // The silent login was refused: the WeChat login button is offered.
  static void SilentLoginRefused(const HttpCallBackArgs& args);
  // The typed-id login answer.
  static void Cb(const HttpCallBackArgs& args);

  // Lets the player press the login button again (after a refused authorization).
  static void EnableLoginButton();

  platform::Button* loginButton() const { return _loginBtn.get(); }

  // Shown again from the farm's back button: the player is still signed in, so the login
  // button is offered and leads back to the farm.
  void Show() override;

 protected:
  void InitChild() override;
  void OnDestroy() override;

 private:
  // The steps both answers share; `silent` adds the retry reset, the video preload and the
  // WeChat fallback of the silent login.
  static void HandleLoginAnswer(const HttpCallBackArgs& args, bool silent);
  void SetButtonShown(bool shown);
  void BindLoginClick();

  platform::Ref<platform::Button> _loginBtn;
  platform::Ref<platform::CanvasGroup> _loginGroup;
  bool _clickBound = false;
};

}  // namespace game
