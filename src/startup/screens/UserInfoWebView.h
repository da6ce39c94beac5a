// The in-app web page panel: on its first frame it loads the privacy policy page into the web
// view on the same node, with margins scaled to the screen's shape; afterwards it is only
// shown, hidden and scrolled back to the top.
#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/ui/WebView.h"

namespace game {

class UserInfoWebView final : public platform::Component {
 public:
  float ratio = 0;
  float top = 400;
  float bottom = 400;
  float left = 100;
  float right = 100;
  platform::Ref<platform::WebView> webView;

  // The page every panel shows: the "privacyPolicyUrl" setting, or "/privacyPolicy" on the
  // game server when the setting is empty.
  static std::string url();
  // Replaces the page (tests and the settings view's own pages).
  static void SetUrl(std::string address);

  void Show();
  void Close();
  void ToTOP();

 protected:
  void Awake() override;
  void Start() override;

 private:
  static std::string& urlOverride();
};

}  // namespace game
