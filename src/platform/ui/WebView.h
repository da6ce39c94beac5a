// The in-app web page: loads an address over the engine's HTTP client, shows the page inside
// its margins (screen pixels from the screen's edges, as a phone's web view takes them),
// scrolls it with a drag or the mouse wheel, follows links to its own host, and runs the one
// script the game sends ("window.scrollTo(x, y)"; any other is logged and ignored).
//
// A page is taken only when it is HTML, at most `maxPageBytes`, within `timeoutSeconds`; a
// failed load ends in `Failed` with a readable `errorText()`, and `Reload` tries again. The
// page itself is laid out and drawn by the page engine installed with SetDocumentFactory
// (src/platform/web); the renderer draws every shown, loaded web view over its node. Every
// call is also recorded in order, for tests and the automation driver.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/http/HttpOperation.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/WebDocument.h"

namespace platform {

enum class WebLoadState { Idle, Loading, Loaded, Failed };

class WebView : public Component,
                public IBeginDragHandler,
                public IDragHandler,
                public IEndDragHandler,
                public IPointerClickHandler {
 public:
  struct Call {
    std::string method;  // "LoadUrl", "SetMargins", "Show", "Hide", "EvaluateJavaScript", "Reload"
    std::string argument;  // the address, "l,t,r,b", the script; empty for the others
    bool operator==(const Call&) const = default;
  };
  struct Margins {
    int left = 0, top = 0, right = 0, bottom = 0;
  };

  static constexpr uint64_t kMaxPageBytes = 2 * 1024 * 1024;
  double timeoutSeconds = 15;  // the whole page request, redirects included
  uint64_t maxPageBytes = kMaxPageBytes;
  // Screen pixels one turn of the mouse wheel scrolls.
  float wheelStep = 120;

  WebView() = default;
  WebView(const WebView& o)
      : Component(o), timeoutSeconds(o.timeoutSeconds), maxPageBytes(o.maxPageBytes) {}

  void LoadUrl(const std::string& url);
  void SetMargins(int left, int top, int right, int bottom);
  void Show();
  void Hide();
  void EvaluateJavaScript(const std::string& script);
  // Loads the current address again (the retry of a failed load).
  void Reload();

  const std::string& url() const { return url_; }
  const Margins& margins() const { return margins_; }
  bool visible() const { return visible_; }
  WebLoadState state() const { return state_; }
  // 0–1 while loading.
  float progress() const;
  // Why the last load failed, for the player ("服务器出错（HTTP 500）"); empty otherwise.
  const std::string& errorText() const { return errorText_; }
  const std::string& html() const { return html_; }

  // The page's place on the screen (screen pixels, y down from the top edge).
  WebRect viewport() const;
  // Screen pixels to the CSS pixel: a page is laid out as on a phone 360 CSS pixels wide.
  static float PageScale();
  float scrollY() const { return scrollY_; }
  // The laid-out page's height in screen pixels (0 before a layout).
  int contentHeight() const { return contentHeight_; }
  float maxScrollY() const;
  void ScrollTo(float y);
  void ScrollBy(float dy) { ScrollTo(scrollY_ + dy); }
  // Follows a link as a tap on it would: the page's own host loads here, any other address
  // is left alone (logged).
  void FollowLink(const std::string& address);
  // The page's document once it has arrived (null before, and without a page engine).
  WebDocument* document() const { return document_.get(); }
  // Lays the page out now if it needs it (the frame does it in LateUpdate).
  void LayOut();

  const std::vector<Call>& calls() const { return calls_; }
  void ClearCalls() { calls_.clear(); }

  // Every web view that exists, oldest first.
  static const std::vector<WebView*>& All();
  // The page engine; none leaves loaded pages without a document (nothing drawn).
  static void SetDocumentFactory(WebDocumentFactory factory);
  static bool HasDocumentFactory();

  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
  void OnPointerClick(PointerEventData& e) override;

 protected:
  void Awake() override;
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void StartLoad();
  void Finished(const HttpResponse& response);
  void Fail(std::string text);

  std::string url_;
  Margins margins_;
  bool visible_ = false;
  std::vector<Call> calls_;

  WebLoadState state_ = WebLoadState::Idle;
  HttpOperation operation_;
  std::string html_;
  std::string errorText_;
  std::unique_ptr<WebDocument> document_;
  int laidOutWidth_ = 0;
  float laidOutScale_ = 0;
  int contentHeight_ = 0;
  float scrollY_ = 0;
  bool dragging_ = false;
};

}  // namespace platform
