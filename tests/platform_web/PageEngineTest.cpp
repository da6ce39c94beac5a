// The page engine: pages that would hurt the game are refused before layout, broken markup
// still shows what it has, a linked style sheet is waited for and applied.
#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/http/HttpClient.h"
#include "platform/http/ScriptedTransport.h"
#include "platform/render/WebPageFonts.h"
#include "platform/ui/WebView.h"
#include "platform/web/LiteHtmlPage.h"
#include "platform/web/PageShape.h"
#include "support/EngineFixture.h"

namespace platform::web {
namespace {

// Each test goes through Open, which scripts the reply for one fixed address, starts the load and
// runs engine frames; state, error text and content height mean something only after those frames.
// The pages come from a scripted transport and are laid out by documents from the litehtml
// factory, which SetUp installs for every WebView and TearDown takes away again.
const std::string kPage = "http://pages.test/p";

std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

class PageEngineTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    http = std::make_unique<HttpClient>(net);
    fonts = render::CreateWebFonts();
    WebView::SetDocumentFactory(LiteHtmlFactory(fonts));
    web = GameObject::Create("web")->AddComponent<WebView>();
  }
  // The document factory is static on WebView, so it would outlast this test unless it is cleared
  // here.
  void TearDown() override {
    WebView::SetDocumentFactory({});
    http.reset();
    EngineTest::TearDown();
  }
  void Open(const std::string& html, int frames = 3) {
    net.On(HttpMethod::Get, kPage).Reply(200, html, "text/html");
    web->LoadUrl(kPage);
    Frames(frames);
  }
  ScriptedTransport net;
  std::unique_ptr<HttpClient> http;
  std::shared_ptr<WebFonts> fonts;
  WebView* web = nullptr;
};

TEST_F(PageEngineTest, PagesTooDeepOrTooLargeAreRefusedNotLaidOut) {
  const std::pair<const char*, std::string> pages[] = {
      {"nested 100,000 deep", Repeat("<div>", 100'000)},
      {"nested 300 deep", Repeat("<div>", 300) + "x"},
      {"15,000 elements", Repeat("<p>a", 15'000)},
      {"200,000 words", "<p>" + Repeat("字", 200'000) + "</p>"},
  };
  for (const auto& [what, html] : pages) {
    SCOPED_TRACE(what);
    // An empty page ends in the same state with the same text, so this direct check ties the
    // refusal to the page's shape.
    EXPECT_FALSE(CheckPageShape(html, {}).empty());
    Open(html);
    EXPECT_EQ(web->state(), WebLoadState::Failed);
    EXPECT_EQ(web->errorText(), "页面内容无法显示");
  }
}

TEST_F(PageEngineTest, BrokenMarkupShowsWhatItHasAndAnEmptyPageFails) {
  Open("<html><body><h1>隐私<p>未闭合的段落<ul><li>一项");
  EXPECT_EQ(web->state(), WebLoadState::Loaded);
  EXPECT_GT(web->contentHeight(), 0);

  // A title and a style rule are not visible content, so a body of two spaces fails even though
  // the reply is a 200.
  Open("<html><head><title>t</title><style>p{color:red}</style></head><body>  </body></html>");
  EXPECT_EQ(web->state(), WebLoadState::Failed);
  EXPECT_EQ(web->errorText(), "页面内容无法显示");
}

TEST_F(PageEngineTest, ALinkedStyleSheetIsWaitedForAndApplied) {
  const std::string html =
      "<html><head><link rel=\"stylesheet\" href=\"pages/style.css\"></head>"
      "<body><p>一段文字</p></body></html>";
  // The relative href resolves against /p by replacing its last segment, giving /pages/style.css.
  // The delay outlasts the three frames Open runs.
  net.On(HttpMethod::Get, "http://pages.test/pages/style.css")
      .Reply(200, "p { margin-top: 400px; }", "text/css")
      .After(5);
  Open(html, 3);
  EXPECT_EQ(web->state(), WebLoadState::Loading);  // the sheet is still on its way
  Frames(5);
  ASSERT_EQ(web->state(), WebLoadState::Loaded);
  // One short paragraph is far lower than this without the sheet's 400px margin, scaled like the
  // page.
  EXPECT_GT(web->contentHeight(), 400 * WebView::PageScale());
}

}  // namespace
}  // namespace platform::web
