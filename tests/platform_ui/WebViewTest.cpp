// The web view's loading, scripts and links, over the scripted transport: a page is taken
// only when it is HTML, small enough and in time; every failure ends in a readable reason
// and a retry loads again.
#include "platform/ui/WebView.h"

#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/http/HttpClient.h"
#include "platform/http/ScriptedTransport.h"
#include "support/EngineFixture.h"

namespace platform {
namespace {

// The link test's second address shares this host, which is what makes it count as the same site.
const std::string kPage = "http://pages.test/privacyPolicy";
const std::string kHtml = "<!DOCTYPE html><html><body><h1>隐私政策</h1></body></html>";

// A document that is one link everywhere, and tall.
class LinkDocument final : public WebDocument {
 public:
  explicit LinkDocument(std::string link) : link_(std::move(link)) {}
  bool ready() const override { return true; }
  // Never reports a change, so the page stays as first laid out.
  bool TakeChanged() override { return false; }
  // A fixed height far above the screen's leaves room to scroll to 1000 in the tests below.
  int Layout(int, float) override { return 5000; }
  bool empty() const override { return false; }
  void Draw(WebPainter&, int, int, const WebRect&) override {}
  std::string LinkAt(int, int) override { return link_; }

 private:
  std::string link_;
};

// Runs a WebView against scripted replies. The view is never handed the client, which only has to
// exist while pages load.
class WebViewTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    http = std::make_unique<HttpClient>(net);
    web = GameObject::Create("web")->AddComponent<WebView>();
  }
  void TearDown() override {
    // The factory is static and would otherwise carry a test's document type into the next test.
    WebView::SetDocumentFactory({});
    // The client goes while the transport it was built on and the engine are still there.
    http.reset();
    EngineTest::TearDown();
  }
  // Three frames are enough for the replies that are scripted without a delay.
  void Load(int frames = 3) {
    web->LoadUrl(kPage);
    Frames(frames);
  }
  // Declared before http so that it is constructed first and destroyed last.
  ScriptedTransport net;
  std::unique_ptr<HttpClient> http;
  WebView* web = nullptr;
};

TEST_F(WebViewTest, AnHtmlPageLoads) {
  net.On(HttpMethod::Get, kPage).Reply(200, kHtml, "text/html; charset=utf-8").After(2);
  web->LoadUrl(kPage);
  // Read before any frame runs, so loading has to begin inside LoadUrl itself.
  EXPECT_EQ(web->state(), WebLoadState::Loading);
  Frames(4);
  EXPECT_EQ(web->state(), WebLoadState::Loaded);
  EXPECT_EQ(web->html(), kHtml);
  EXPECT_TRUE(web->errorText().empty());
  // The view's default timeout is passed on with the request.
  EXPECT_EQ(net.requests().back().timeoutSeconds, 15);
}

TEST_F(WebViewTest, EveryBadAnswerEndsInAReadableReason) {
  // A label for the trace, a function that scripts the route, and the exact text shown to the
  // user.
  struct Case {
    const char* what;
    std::function<void(ScriptedTransport::Route&)> reply;
    const char* error;
  };
  // The size case is one byte over kMaxPageBytes, so it tests the limit itself. The JSON reply is
  // refused despite its status of 200, and the reply without a content type is refused as its
  // bytes hold no markup.
  const Case cases[] = {
      {"server error", [](auto& r) { r.Reply(500, "oops", "text/html"); },
       "服务器出错（HTTP 500）"},
      {"larger than 2 MB",
       [](auto& r) { r.Reply(200, std::string(WebView::kMaxPageBytes + 1, 'a'), "text/html"); },
       "页面过大（超过 2 MB）"},
      {"not a page", [](auto& r) { r.Reply(200, R"({"code":"0"})", "application/json"); },
       "服务器返回的不是网页"},
      {"no type, no markup", [](auto& r) { r.Reply(200, "\x89PNG\r\n"); }, "服务器返回的不是网页"},
      {"redirect loop", [](auto& r) { r.NetworkError("Maximum (10) redirects followed"); },
       "页面重定向次数过多"},
      {"refused", [](auto& r) { r.NetworkError("Connection refused"); }, "无法连接服务器"},
  };
  // One view goes through all the cases, so each load must also replace the error left by the
  // previous one.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.reply(net.On(HttpMethod::Get, kPage));
    Load();
    EXPECT_EQ(web->state(), WebLoadState::Failed);
    EXPECT_EQ(web->errorText(), c.error);
    // A refused body is not kept, even when it arrived in full.
    EXPECT_TRUE(web->html().empty());
  }
}

TEST_F(WebViewTest, AStalledServerFailsWithinTheTimeoutAndARetryLoads) {
  web->timeoutSeconds = 2;
  // The answers are used in order: the first request gets none, the second gets the page.
  net.On(HttpMethod::Get, kPage).Hang().Reply(200, kHtml, "text/html");
  web->LoadUrl(kPage);
  Frames(90, 0.02f);  // 1.8 s
  EXPECT_EQ(web->state(), WebLoadState::Loading);
  // Another 0.4 s brings the total to 2.2 s, past the limit of 2.
  Frames(20, 0.02f);
  EXPECT_EQ(web->state(), WebLoadState::Failed);
  EXPECT_EQ(web->errorText(), "连接超时，服务器没有应答");
  // Loads the same address again without being given it, and must leave the failed state.
  web->Reload();
  Frames(2);
  EXPECT_EQ(web->state(), WebLoadState::Loaded);
}

// A file address fails at once, with no frame needed, and no request reaches the transport.
TEST_F(WebViewTest, OnlyWebAddressesAreAsked) {
  web->LoadUrl("file:///etc/passwd");
  EXPECT_EQ(web->state(), WebLoadState::Failed);
  EXPECT_EQ(web->errorText(), "页面地址无效");
  EXPECT_TRUE(net.requests().empty());
}

TEST_F(WebViewTest, TheMouseWheelScrollsAShownPageUnderThePointer) {
  WebView::SetDocumentFactory(
      [](const std::string&, const std::string&) { return std::make_unique<LinkDocument>(""); });
  net.On(HttpMethod::Get, kPage).Reply(200, kHtml, "text/html");
  // On the 1080-wide screen the page runs from x 100 to 980, so the pointer at x 540 is over it
  // and the one at x 50 is beside it.
  web->SetMargins(100, 200, 100, 200);
  Load();
  Input::QueueScroll({540, 960}, -2);  // two turns towards the user: down the page
  Frames(1);
  EXPECT_FLOAT_EQ(web->scrollY(), 0);  // hidden
  web->Show();
  // The same event as before now counts, since only visibility has changed; a negative turn
  // increases the offset.
  Input::QueueScroll({540, 960}, -2);
  Frames(1);
  EXPECT_FLOAT_EQ(web->scrollY(), 2 * web->wheelStep);
  Input::QueueScroll({50, 960}, -2);  // beside the page
  Frames(1);
  EXPECT_FLOAT_EQ(web->scrollY(), 2 * web->wheelStep);
}

TEST_F(WebViewTest, TheScrollScriptRunsAndAnyOtherIsLoggedAndIgnored) {
  WebView::SetDocumentFactory(
      [](const std::string&, const std::string&) { return std::make_unique<LinkDocument>(""); });
  net.On(HttpMethod::Get, kPage).Reply(200, kHtml, "text/html");
  web->SetMargins(0, 0, 0, 0);
  Load();
  ASSERT_EQ(web->state(), WebLoadState::Loaded);
  web->ScrollTo(1000);
  EXPECT_FLOAT_EQ(web->scrollY(), 1000);
  // The scroll script is carried out by the view itself and takes effect before the call returns.
  web->EvaluateJavaScript("window.scrollTo(0, 0)");
  EXPECT_FLOAT_EQ(web->scrollY(), 0);
  web->ScrollTo(1000);
  // The offset staying at 1000 shows that the script had no effect, and the warning must quote its
  // text.
  web->EvaluateJavaScript("document.body.innerHTML = ''");
  EXPECT_FLOAT_EQ(web->scrollY(), 1000);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "document.body.innerHTML"));
}

TEST_F(WebViewTest, LinksToTheSameSiteLoadHereOthersAreNotFollowed) {
  net.On(HttpMethod::Get, kPage).Reply(200, kHtml, "text/html");
  net.On(HttpMethod::Get, "http://pages.test/userAgreement").Reply(200, kHtml, "text/html");
  Load();
  // The host differs, so the current address stays and the link is only written to the log.
  web->FollowLink("https://elsewhere.test/ad");
  EXPECT_EQ(web->url(), kPage);
  EXPECT_TRUE(log.Contains("https://elsewhere.test/ad"));
  web->FollowLink("http://pages.test/userAgreement");
  Frames(2);
  EXPECT_EQ(web->url(), "http://pages.test/userAgreement");
  EXPECT_EQ(web->state(), WebLoadState::Loaded);
}

}  // namespace
}  // namespace platform
