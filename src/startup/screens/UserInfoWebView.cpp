#include "startup/screens/UserInfoWebView.h"

#include <sstream>

#include "data/ClientSettings.h"
#include "net/SAccount.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

namespace game {

std::string& UserInfoWebView::urlOverride() {
  static std::string address;
  return address;
}

std::string UserInfoWebView::url() {
  if (!urlOverride().empty()) return urlOverride();
  std::string address = ClientSettings::Get().String("privacyPolicyUrl");
  if (address.empty()) address = SAccount::BaseUrl() + "privacyPolicy";
  return address;
}

void UserInfoWebView::SetUrl(std::string address) {
  urlOverride() = std::move(address);
}

void UserInfoWebView::Awake() {
  webView = platform::Ref<platform::WebView>(GetComponent<platform::WebView>());
  if (!webView)
    webView = platform::Ref<platform::WebView>(gameObject()->AddComponent<platform::WebView>());
}

void UserInfoWebView::Start() {
  ratio = static_cast<float>(platform::Screen::width()) /
          static_cast<float>(platform::Screen::height());
  top *= ratio;
  bottom *= ratio;
  left *= ratio;
  right *= ratio;
  auto text = [](float v) {
    std::ostringstream out;
    out << v;
    return out.str();
  };
  platform::Debug::LogError("INIT :::  Left:" + text(left) + "  Top:" + text(top) +
                            "   Right:" + text(right) + "  Bottom:" + text(bottom));
  if (!webView) return;
  webView->LoadUrl(url());
  webView->SetMargins(static_cast<int>(left), static_cast<int>(top), static_cast<int>(right),
                      static_cast<int>(bottom));
}

void UserInfoWebView::Show() {
  if (!webView) return;
  webView->Show();
  ToTOP();
}

void UserInfoWebView::Close() {
  if (webView) webView->Hide();
}

void UserInfoWebView::ToTOP() {
  if (webView) webView->EvaluateJavaScript("window.scrollTo(0, 0)");
}

}  // namespace game
