// The in-app web page panel: on its first frame it loads the privacy policy page into the web
// view on the same node, with margins scaled to the screen's shape; afterwards it is only
// shown, hidden and scrolled back to the top. While a page loads the panel says so; a page
// that failed says why, with a retry button ("webStatus" and "webRetry" below the node).
#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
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
  platform::Ref<platform::Text> statusText;
  platform::Ref<platform::Button> retryBtn;

  // The page every panel shows: the "privacyPolicyUrl" setting, or "/privacyPolicy" on the
  // game server when the setting is empty.
  static std::string url();
  // Replaces the page (tests and the settings view's own pages).
  static void SetUrl(std::string address);
  // The user agreement: the "userAgreementUrl" setting, or "/userAgreement" on the game server.
  static std::string agreementUrl();

  // Shows the page; one that failed to load is tried again.
  void Show();
  // Shows another page of the panel (the settings view's user agreement), loading it first.
  void ShowPage(const std::string& address);
  void Close();
  void ToTOP();
  void Retry();

  // What the panel says over the page area: the loading hint, the failure with its reason.
  static constexpr const char* kLoading = "正在加载…";
  static constexpr const char* kFailed = "页面加载失败：{0}\n请检查网络后点击“重试”";

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  static std::string& urlOverride();
};

}  // namespace game
