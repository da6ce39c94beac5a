#include "app/AutoPlay.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "ui/UIManager.h"

namespace app {

namespace {

bool Open(const char* path) {
  return game::UIManager::Inst()->IsShow(path);
}

// Taps a button once its view has settled (views pop in with an animation).
bool Tap(Driver& driver, const std::string& node) {
  driver.Run("wait 1");
  return driver.Run("tap " + node).value("ok", false);
}

}  // namespace

bool PlayTo(Driver& driver, const std::string& view, float timeoutSeconds, std::string& error) {
  const float end = platform::Time::time() + timeoutSeconds;
  bool signedIn = false;
  while (platform::Time::time() < end) {
    if (driver.done()) break;
    // The agreement and the permission notice are answered first, unless they are the view
    // asked for: a view behind them is not what a person would see.
    if (view != game::UIPath::PRIVACYAGREEMENTVIEW && Open(game::UIPath::PRIVACYAGREEMENTVIEW)) {
      Tap(driver, "Canvas/TIP_UP_UI/PrivacyAgreementView/bg/HideBtn");
    } else if (view != game::UIPath::APVIEW && Open(game::UIPath::APVIEW)) {
      Tap(driver, "Canvas/TOP_UI_UP/APView/bg/rightBtn");
    } else if (Open(view.c_str())) {
      return true;
    } else if (!signedIn && Open(game::UIPath::MAINVIEW) &&
               platform::GameObject::Find("Canvas/BASE_UI/MainView/WeinXInLogin")) {
      // A returning player's main view logs in by itself; the tap only lands on a shown button.
      signedIn = Tap(driver, "Canvas/BASE_UI/MainView/WeinXInLogin");
    } else {
      driver.Run("frames 6");
    }
  }
  error = "did not reach " + view + " in " + std::to_string(timeoutSeconds) + " s of game time";
  return false;
}

}  // namespace app
