// The in-app web page, stood in for: there is no browser here. It keeps what it was asked
// (the page, the margins in screen pixels, shown or hidden, the scripts run) and records
// every call in order, for tests and the automation driver to read.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"

namespace platform {

class WebView : public Component {
 public:
  struct Call {
    std::string method;    // "LoadUrl", "SetMargins", "Show", "Hide", "EvaluateJavaScript"
    std::string argument;  // the address, "l,t,r,b", the script; empty for Show and Hide
    bool operator==(const Call&) const = default;
  };
  struct Margins {
    int left = 0, top = 0, right = 0, bottom = 0;
  };

  WebView() { SetReceivesFrameHooks(false); }
  WebView(const WebView& o) : Component(o) {}  // a copy starts blank

  void LoadUrl(const std::string& url);
  void SetMargins(int left, int top, int right, int bottom);
  void Show();
  void Hide();
  void EvaluateJavaScript(const std::string& script);

  const std::string& url() const { return url_; }
  const Margins& margins() const { return margins_; }
  bool visible() const { return visible_; }
  const std::vector<Call>& calls() const { return calls_; }
  void ClearCalls() { calls_.clear(); }

  // Every web view that exists, oldest first.
  static const std::vector<WebView*>& All();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::string url_;
  Margins margins_;
  bool visible_ = false;
  std::vector<Call> calls_;
};

}  // namespace platform
