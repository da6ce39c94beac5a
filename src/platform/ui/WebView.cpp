#include "platform/ui/WebView.h"

#include <algorithm>

namespace platform {
namespace {
std::vector<WebView*>& Views() {
  static std::vector<WebView*> views;
  return views;
}
}  // namespace

const std::vector<WebView*>& WebView::All() {
  return Views();
}

void WebView::Awake() {
  Views().push_back(this);
}

void WebView::OnDestroy() {
  std::erase(Views(), this);
}

void WebView::LoadUrl(const std::string& url) {
  url_ = url;
  calls_.push_back({"LoadUrl", url});
}

void WebView::SetMargins(int left, int top, int right, int bottom) {
  margins_ = {left, top, right, bottom};
  calls_.push_back({"SetMargins", std::to_string(left) + "," + std::to_string(top) + "," +
                                      std::to_string(right) + "," + std::to_string(bottom)});
}

void WebView::Show() {
  visible_ = true;
  calls_.push_back({"Show", {}});
}

void WebView::Hide() {
  visible_ = false;
  calls_.push_back({"Hide", {}});
}

void WebView::EvaluateJavaScript(const std::string& script) {
  calls_.push_back({"EvaluateJavaScript", script});
}

}  // namespace platform
