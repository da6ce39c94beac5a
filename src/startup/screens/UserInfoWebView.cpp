/*
 * Drives a web page panel through the component's frame hooks: Awake finds the nodes, Start scales
 * the margins and begins the first load, and Update polls the load state each frame to write the
 * status text and switch the retry button. The page address comes from a process-wide override,
 * then a setting, then the game server. Show, ShowPage, Retry and Close act on the web view and do
 * nothing when there is none.
 */
#include "startup/screens/UserInfoWebView.h"

#include <sstream>

#include "net/SAccount.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "state/ClientSettings.h"
#include "ui/ExtendUtil.h"

namespace game {

// Built on first use and shared by every panel; an empty string means that no override is set.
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

// Stores the address without loading it: Start reads it later, and a panel that already has a page
// keeps that page. An empty address brings the setting back.
void UserInfoWebView::SetUrl(std::string address) {
  urlOverride() = std::move(address);
}

std::string UserInfoWebView::agreementUrl() {
  std::string address = ClientSettings::Get().String("userAgreementUrl");
  if (address.empty()) address = SAccount::BaseUrl() + "userAgreement";
  return address;
}

void UserInfoWebView::Awake() {
  webView = platform::Ref<platform::WebView>(gameObject()->GetOrAddComponent<platform::WebView>());
  statusText = gameObject()->FindChildComponent<platform::Text>("webStatus");
  if (platform::GameObject* retry = gameObject()->FindChild("webRetry")) {
    retryBtn = platform::Ref<platform::Button>(retry->GetComponent<platform::Button>());
    if (retryBtn)
      ExtendUtil::ButtonAction(retryBtn.get(), UIAction::Bind<&UserInfoWebView::Retry>(this));
  }
}

void UserInfoWebView::Start() {
  // The casts make this a float division: on a 1080 × 1920 screen the ratio is 0.5625, so the
  // default top of 400 becomes 225, and the left of 100 becomes 56.25, cut to 56 for SetMargins.
  ratio = static_cast<float>(platform::Screen::width()) /
          static_cast<float>(platform::Screen::height());
  // The fields are overwritten in place, so this must run once per panel; a second pass would
  // scale them again.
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
  // Set ahead of LoadUrl so that the first load can use it; without the setting the web view keeps
  // its own value.
  if (ClientSettings::Get().Has("webPageTimeoutSeconds"))
    webView->timeoutSeconds = ClientSettings::Get().Int("webPageTimeoutSeconds", 15);
  // A page already asked for, as by ShowPage before Start, is kept rather than replaced by the
  // default one.
  if (webView->url().empty()) webView->LoadUrl(url());
  webView->SetMargins(static_cast<int>(left), static_cast<int>(top), static_cast<int>(right),
                      static_cast<int>(bottom));
}

void UserInfoWebView::Update() {
  if (!webView) return;
  const platform::WebLoadState state = webView->state();
  if (statusText) {
    std::string text;
    if (state == platform::WebLoadState::Loading) {
      const int percent = static_cast<int>(webView->progress() * 100);
      // A progress of 0.5 reads as 50%; below one percent the number is left out.
      text = percent > 0 ? std::string(kLoading) + " " + std::to_string(percent) + "%" : kLoading;
    } else if (state == platform::WebLoadState::Failed) {
      text = kFailed;
      // kFailed must contain "{0}": without it find returns npos and replace throws.
      text.replace(text.find("{0}"), 3, webView->errorText());
    }
    // Written only when the text differs, since this runs every frame.
    if (statusText->text() != text) statusText->SetText(text);
  }
  if (retryBtn) {
    platform::GameObject* retry = retryBtn->gameObject();
    const bool failed = state == platform::WebLoadState::Failed;
    if (retry->activeSelf() != failed) retry->SetActive(failed);
  }
}

void UserInfoWebView::Show() {
  if (!webView) return;
  if (webView->state() == platform::WebLoadState::Failed) webView->Reload();
  webView->Show();
  ToTOP();
}

void UserInfoWebView::ShowPage(const std::string& address) {
  if (!webView) return;
  // Reopening the page already held does not load it again, unless it failed, in which case Show
  // reloads it.
  if (webView->url() != address) webView->LoadUrl(address);
  Show();
}

void UserInfoWebView::Retry() {
  if (webView) webView->Reload();
}

void UserInfoWebView::Close() {
  if (webView) webView->Hide();
}

void UserInfoWebView::ToTOP() {
  if (webView) webView->EvaluateJavaScript("window.scrollTo(0, 0)");
}

}  // namespace game
