/*
 * Loads a page over HTTP, hands its HTML to the installed document factory and keeps the resulting
 * document laid out and scrolled inside the margins. A load runs from StartLoad through Finished
 * to LayOut, which LateUpdate calls again each frame until linked style sheets have arrived; only
 * then does the state become Loaded. Problems on the way end in Fail, which drops the document.
 * Input arrives with y growing upwards and is flipped against the screen height before it is
 * compared with the viewport. Scroll offsets and content height are in screen pixels.
 */
#include "platform/ui/WebView.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "platform/engine/Camera.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/http/HttpClient.h"
#include "platform/text/Decimal.h"

namespace platform {
namespace {

std::vector<WebView*>& Views() {
  static std::vector<WebView*> views;
  return views;
}

WebDocumentFactory& Factory() {
  static WebDocumentFactory factory;
  return factory;
}

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// "http://host:port" of an address (lowercase), or empty for anything but http(s).
std::string Origin(const std::string& address) {
  const std::string lower = Lower(address);
  size_t start = 0;
  if (lower.starts_with("http://"))
    start = 7;
  else if (lower.starts_with("https://"))
    start = 8;
  else
    return {};
  size_t end = lower.find_first_of("/?#", start);
  std::string origin = lower.substr(0, end);
  // Nothing between the scheme and the first "/", "?" or "#" means there is no host, so the
  // address counts as invalid.
  if (origin.size() == start) return {};
  // An explicit default port names the same place as none.
  if (start == 7 && origin.ends_with(":80")) origin.resize(origin.size() - 3);
  if (start == 8 && origin.ends_with(":443")) origin.resize(origin.size() - 4);
  return origin;
}

bool IsHtml(const HttpResponse& r) {
  const std::string type = Lower(r.contentType);
  if (!type.empty())
    return type.starts_with("text/html") || type.starts_with("application/xhtml+xml");
  // No type given: a page that starts like markup.
  size_t first = r.text.find_first_not_of(" \t\r\n");
  // A UTF-8 byte order mark is skipped first, or the first visible character would be the mark
  // rather than "<".
  if (r.text.compare(0, 3, "\xEF\xBB\xBF") == 0) first = r.text.find_first_not_of(" \t\r\n", 3);
  return first != std::string::npos && r.text[first] == '<';
}

// Why a request failed, as the player reads it.
std::string FailureText(const HttpResponse& r, uint64_t maxBytes) {
  // Order matters: the specific causes are tested before the general ones. Redirects and timeouts
  // are told apart only by words in the client's error text, so this depends on that wording.
  if (r.bodyTooLarge) return "页面过大（超过 " + std::to_string(maxBytes / (1024 * 1024)) + " MB）";
  if (r.result == HttpResult::ProtocolError)
    return "服务器出错（HTTP " + std::to_string(r.responseCode) + "）";
  const std::string error = Lower(r.error);
  if (error.find("redirect") != std::string::npos) return "页面重定向次数过多";
  if (error.find("timed out") != std::string::npos || error.find("timeout") != std::string::npos)
    return "连接超时，服务器没有应答";
  if (r.result == HttpResult::DataError) return "页面内容无法读取";
  return "无法连接服务器";
}

// "window.scrollTo(x, y)" with an optional ";": the y, or false for any other script.
bool ParseScrollTo(const std::string& script, float& y) {
  // All white space is dropped first, so "window.scrollTo( 0, 300 );" is read as
  // "window.scrollTo(0,300)". Both arguments must parse, though only y is used.
  std::string s;
  for (char c : script)
    if (!std::isspace(static_cast<unsigned char>(c))) s += c;
  if (s.ends_with(";")) s.pop_back();
  constexpr std::string_view head = "window.scrollTo(";
  if (!s.starts_with(head) || !s.ends_with(")")) return false;
  const std::string args = s.substr(head.size(), s.size() - head.size() - 1);
  const size_t comma = args.find(',');
  if (comma == std::string::npos) return false;
  const std::optional<float> x = ParseDecimal<float>(std::string_view(args).substr(0, comma));
  const std::optional<float> to = ParseDecimal<float>(std::string_view(args).substr(comma + 1));
  if (!x || !to) return false;
  y = *to;
  return true;
}

}  // namespace

const std::vector<WebView*>& WebView::All() {
  return Views();
}

void WebView::SetDocumentFactory(WebDocumentFactory factory) {
  Factory() = std::move(factory);
}

bool WebView::HasDocumentFactory() {
  return static_cast<bool>(Factory());
}

void WebView::Awake() {
  Views().push_back(this);
}

void WebView::OnDestroy() {
  // The completion callback holds `this`, so the request is aborted before the view goes away.
  operation_.Abort();
  std::erase(Views(), this);
}

// ---- what the game asks -----------------------------------------------------------------------

void WebView::LoadUrl(const std::string& url) {
  url_ = url;
  calls_.push_back({"LoadUrl", url});
  StartLoad();
}

void WebView::Reload() {
  calls_.push_back({"Reload", {}});
  StartLoad();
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
  // Ends a drag under way, so further movement does not scroll a hidden page.
  dragging_ = false;
  calls_.push_back({"Hide", {}});
}

void WebView::EvaluateJavaScript(const std::string& script) {
  calls_.push_back({"EvaluateJavaScript", script});
  float y = 0;
  if (ParseScrollTo(script, y)) {
    // Scripts count in CSS pixels, scroll offsets in screen pixels: on a 1080-pixel-wide screen
    // the scale is 3 and y = 100 scrolls to 300. Before a layout the content height is 0, so the
    // request is clamped to 0.
    ScrollTo(y * PageScale());
    return;
  }
  // The page engine runs no scripts; the game sends none but the scroll.
  Debug::LogWarning("WebView: 不支持的页面脚本，已忽略: " + script);
}

// ---- loading ----------------------------------------------------------------------------------

void WebView::StartLoad() {
  // The old request is aborted before its page is cleared, and the laid-out width goes back to 0
  // along with the rest of the old page's state.
  operation_.Abort();
  document_.reset();
  html_.clear();
  errorText_.clear();
  contentHeight_ = 0;
  laidOutWidth_ = 0;
  scrollY_ = 0;
  if (Origin(url_).empty()) {
    Fail("页面地址无效");
    return;
  }
  HttpClient* http = HttpClient::Current();
  if (!http) {
    Fail("无法联网");
    return;
  }
  state_ = WebLoadState::Loading;
  HttpRequest request;
  request.url = url_;
  request.headers = {{"Accept", "text/html,application/xhtml+xml"}};
  request.timeoutSeconds = timeoutSeconds;
  request.connectTimeoutSeconds = timeoutSeconds;
  request.stallTimeoutSeconds = timeoutSeconds;
  request.maxBodyBytes = static_cast<int64_t>(maxPageBytes);
  operation_ = http->Send(std::move(request));
  operation_.OnCompleted([this](const HttpResponse& r) { Finished(r); });
}

void WebView::Finished(const HttpResponse& r) {
  if (!r.ok()) {
    Debug::LogWarning("WebView: " + url_ + " 加载失败: " + r.error);
    Fail(FailureText(r, maxPageBytes));
    return;
  }
  if (!IsHtml(r)) {
    Debug::LogWarning("WebView: " + url_ + " 不是网页 (" + r.contentType + ")");
    Fail("服务器返回的不是网页");
    return;
  }
  html_ = r.text;
  // Without a factory there is no document to wait for, and the load counts as finished with only
  // the HTML kept.
  if (WebDocumentFactory& make = Factory()) {
    try {
      document_ = make(html_, url_);
    } catch (const std::exception& e) {
      Debug::LogWarning("WebView: " + url_ + " 无法显示: " + e.what());
      Fail("页面内容无法显示");
      return;
    }
  }
  // Linked style sheets may still be on their way; LateUpdate finishes the load.
  if (!document_) state_ = WebLoadState::Loaded;
  LayOut();
}

void WebView::Fail(std::string text) {
  state_ = WebLoadState::Failed;
  errorText_ = std::move(text);
  document_.reset();
  contentHeight_ = 0;
}

float WebView::progress() const {
  switch (state_) {
    case WebLoadState::Loaded:
      return 1;
    case WebLoadState::Loading:
      // The bar stops at 0.9 while the request runs and stands at 0.95 once the page is here but
      // its style sheets are not; 1 is kept for Loaded.
      return operation_.isDone() ? 0.95f : std::min(0.9f, operation_.progress());
    default:
      return 0;
  }
}

// ---- layout and scrolling ---------------------------------------------------------------------

float WebView::PageScale() {
  // A 1080-pixel-wide screen gives 3; screens narrower than 360 pixels stay at 1 rather than
  // shrinking the page.
  return std::max(1.f, static_cast<float>(Screen::width()) / 360.f);
}

WebRect WebView::viewport() const {
  const int w = Screen::width(), h = Screen::height();
  // Margins wider or taller than the screen give an empty viewport, not a negative size.
  return {margins_.left, margins_.top, std::max(0, w - margins_.left - margins_.right),
          std::max(0, h - margins_.top - margins_.bottom)};
}

void WebView::LayOut() {
  if (!document_ || !document_->ready()) return;
  // Reading the flag also clears it, so it is taken only once the document is ready and a layout
  // can follow.
  const bool changed = document_->TakeChanged();
  const int width = viewport().width;
  const float scale = PageScale();
  // While the state is still Loading the layout always goes ahead, because that first pass decides
  // between Loaded and Failed.
  if (!changed && width == laidOutWidth_ && scale == laidOutScale_ &&
      state_ == WebLoadState::Loaded)
    return;
  laidOutWidth_ = width;
  laidOutScale_ = scale;
  try {
    contentHeight_ = document_->Layout(std::max(1, width), scale);
  } catch (const std::exception& e) {
    Debug::LogWarning("WebView: " + url_ + " 无法排版: " + e.what());
    Fail("页面内容无法显示");
    return;
  }
  if (state_ == WebLoadState::Loading) {
    if (document_->empty()) {
      Debug::LogWarning("WebView: " + url_ + " 没有可显示的内容");
      Fail("页面内容无法显示");
      return;
    }
    state_ = WebLoadState::Loaded;
  }
  // A new layout may be shorter than the last, so the offset is brought back into range.
  scrollY_ = std::clamp(scrollY_, 0.f, maxScrollY());
}

float WebView::maxScrollY() const {
  return std::max(0.f, static_cast<float>(contentHeight_ - viewport().height));
}

void WebView::ScrollTo(float y) {
  // A page shorter than the viewport has a maximum of 0 and cannot scroll.
  const float to = std::clamp(y, 0.f, maxScrollY());
  if (to == scrollY_) return;
  scrollY_ = to;
}

void WebView::Update() {
  if (!visible_ || state_ != WebLoadState::Loaded) return;
  // A positive turn lowers the offset: with wheelStep 120, one notch up moves the page back by 120
  // pixels.
  const float wheel = Input::mouseScrollDelta();
  if (wheel == 0) return;
  const Vector2 at = Input::scrollPosition();
  const WebRect v = viewport();
  if (v.Contains(static_cast<int>(at.x), Screen::height() - static_cast<int>(at.y)))
    ScrollBy(-wheel * wheelStep);
}

void WebView::LateUpdate() {
  LayOut();
}

// ---- touches ----------------------------------------------------------------------------------

void WebView::OnBeginDrag(PointerEventData& e) {
  const WebRect v = viewport();
  // The press position decides, not the current one, so a drag that began outside the page never
  // scrolls it.
  dragging_ = visible_ && state_ == WebLoadState::Loaded &&
              v.Contains(static_cast<int>(e.pressPosition.x),
                         Screen::height() - static_cast<int>(e.pressPosition.y));
}

void WebView::OnDrag(PointerEventData& e) {
  // The finger moves up (screen y grows upwards): the page follows it, showing what is below.
  if (dragging_) ScrollBy(e.delta.y);
}

void WebView::OnEndDrag(PointerEventData&) {
  dragging_ = false;
}

void WebView::OnPointerClick(PointerEventData& e) {
  if (!visible_ || state_ != WebLoadState::Loaded || !document_) return;
  const WebRect v = viewport();
  const int x = static_cast<int>(e.position.x),
            y = Screen::height() - static_cast<int>(e.position.y);
  if (!v.Contains(x, y)) return;
  // Screen to page: with the viewport's top at 100 and 250 scrolled off, a tap at y = 180 lands on
  // page row 330. The address is returned by value and so outlives the document that LoadUrl
  // drops.
  const std::string link = document_->LinkAt(x - v.x, y - v.y + static_cast<int>(scrollY_));
  if (!link.empty()) FollowLink(link);
}

void WebView::FollowLink(const std::string& address) {
  const std::string origin = Origin(address);
  // The scheme is part of the comparison, so a link from https to http on the same host counts as
  // another site, as does anything that is not http(s).
  if (origin.empty() || origin != Origin(url_)) {
    // Other sites are not opened inside the game.
    Debug::Log("WebView: 站外链接不在游戏内打开: " + address);
    return;
  }
  LoadUrl(address);
}

}  // namespace platform
