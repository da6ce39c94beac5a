// Web pages as the player sees them: a page laid out by the page engine and drawn by the
// renderer inside the web view's margins, its headings, text, list, link and picture on
// screen; a long page scrolled by a drag and brought back by the game's script.
#include <gtest/gtest.h>

#include "platform/engine/Input.h"
#include "platform/http/HttpClient.h"
#include "platform/http/ScriptedTransport.h"
#include "platform/render/WebPageFonts.h"
#include "platform/ui/Image.h"
#include "platform/ui/WebView.h"
#include "platform/web/LiteHtmlPage.h"
#include "render/RenderFixture.h"

namespace render_test {
namespace {

using platform::HttpMethod;
using platform::WebLoadState;

const std::string kPage = "http://pages.test/policy";

std::string RedPng() {
  platform::Texture2D t(8, 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) t.SetPixel(x, y, {230, 20, 20, 255});
  return platform::EncodePng(t);
}

bool Dark(Px p) {
  return p.r < 110 && p.g < 110 && p.b < 110;
}
bool Blue(Px p) {
  return p.b > 150 && p.r < 90 && p.g < 110;
}
bool Red(Px p) {
  return Near(p, 230, 20, 20, 30);
}

class WebPageDrawTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    http = std::make_unique<platform::HttpClient>(net);
    platform::WebView::SetDocumentFactory(
        platform::web::LiteHtmlFactory(platform::render::CreateWebFonts()));
    // A full-screen panel that takes the touches, with the web view on it.
    auto* panel = Node("panel", nullptr, {0, 0}, {0, 0}, {0, 0}, {1, 1});
    panel->gameObject()->AddComponent<platform::Image>()->SetColor({0, 0, 0, 1});
    web = panel->gameObject()->AddComponent<platform::WebView>();
    web->SetMargins(20, 40, 20, 40);  // the page: x 20–520, y 40–920
  }
  void TearDown() override {
    platform::WebView::SetDocumentFactory({});
    http.reset();
    RenderTest::TearDown();
  }
  void Open(const std::string& html) {
    net.On(HttpMethod::Get, kPage).Reply(200, html, "text/html; charset=utf-8");
    web->LoadUrl(kPage);
    web->Show();
    for (int i = 0; i < 10 && web->state() == WebLoadState::Loading; ++i) Frames(1);
    ASSERT_EQ(web->state(), WebLoadState::Loaded) << web->errorText();
    Frames(2);  // pictures arrive and the page is laid out again
    Draw();
  }
  // The rows of the page with at least `minPixels` pixels matching `pred`, as bands of
  // consecutive rows: {top, bottom} each.
  std::vector<std::pair<int, int>> Bands(const std::function<bool(Px)>& pred, int minPixels = 3) {
    std::vector<std::pair<int, int>> bands;
    for (int y = 40; y < 920; ++y) {
      const bool ink = Count(20, y, 520, y + 1, pred) >= minPixels;
      if (ink && (bands.empty() || bands.back().second != y))
        bands.push_back({y, y + 1});
      else if (ink)
        bands.back().second = y + 1;
    }
    return bands;
  }

  platform::ScriptedTransport net;
  std::unique_ptr<platform::HttpClient> http;
  platform::WebView* web = nullptr;
};

TEST_F(WebPageDrawTest, APageDrawsItsHeadingTextListLinkAndPicture) {
  net.On(HttpMethod::Get, "http://pages.test/red.png").Reply(200, RedPng(), "image/png");
  Open(R"(<!DOCTYPE html><html><head><style>
      body { margin: 0; padding: 10px; color: #000000; }
      h1 { font-size: 30px; margin: 0 0 12px 0; }
      p { margin: 0 0 12px 0; font-size: 16px; }
      ul { margin: 0 0 12px 0; padding-left: 30px; }
      a { color: #0000ff; }
      img { display: block; width: 40px; height: 40px; }
    </style></head><body>
    <h1>隐私政策</h1>
    <p>我们只收集游戏需要的信息。</p>
    <ul><li>微信资料</li><li>设备标识</li></ul>
    <p><a href="other">用户协议</a></p>
    <img src="red.png">
    </body></html>)");

  // Outside the margins nothing of the page shows; inside, it sits on white.
  EXPECT_EQ(CountNonBackground(0, 0, kW, 40), 0);
  EXPECT_EQ(CountNonBackground(0, 0, 20, kH), 0);
  EXPECT_TRUE(Near(At(510, 900), 255, 255, 255, 4));

  // Heading, paragraph and the two items: four bands of dark text, the heading the tallest.
  auto dark = Bands(Dark);
  ASSERT_GE(dark.size(), 4u);
  const int heading = dark[0].second - dark[0].first;
  for (size_t i = 1; i < 4; ++i) EXPECT_GT(heading, dark[i].second - dark[i].first) << i;
  EXPECT_GT(Count(20, dark[0].first, 520, dark[0].second, Dark), 400);  // glyphs, not a line
  // The list's discs stand left of the items' text, inside the list's indent.
  for (size_t i : {2u, 3u}) {
    const int mid = (dark[i].first + dark[i].second) / 2;
    const int text = 20 + static_cast<int>(10 * 1.5f + 30 * 1.5f);  // body padding + indent
    EXPECT_GT(Count(20, mid - 4, text - 2, mid + 4, Dark), 6) << "marker of item " << i - 1;
  }
  // The link in blue below the list, the picture in red below the link, 40 CSS px square.
  auto blue = Bands(Blue);
  ASSERT_FALSE(blue.empty());
  EXPECT_GT(blue[0].first, dark[3].second);
  auto red = Bands(Red, 20);
  ASSERT_EQ(red.size(), 1u);
  EXPECT_GT(red[0].first, blue.back().second);
  EXPECT_NEAR(red[0].second - red[0].first, 60, 2);  // 40 CSS px at 1.5 screen px each
  EXPECT_NEAR(Count(20, 40, 520, 920, Red), 60 * 60, 200);

  // A tap on the link opens its page (of the same site) in the view.
  net.On(HttpMethod::Get, "http://pages.test/other").Reply(200, "<p>协议</p>", "text/html");
  const float linkY = static_cast<float>(kH - (blue[0].first + blue[0].second) / 2);
  platform::Input::QueuePointerDown({60, linkY});
  Frames(1);
  platform::Input::QueuePointerUp({60, linkY});
  Frames(3);
  EXPECT_EQ(web->url(), "http://pages.test/other");
  EXPECT_EQ(web->state(), WebLoadState::Loaded);
}

TEST_F(WebPageDrawTest, ALongPageScrollsWithADragAndTheScriptBringsItBackToTheTop) {
  std::string html =
      "<html><body style=\"margin:0\"><h1 style=\"margin:0;color:#000\">顶部标题</h1>";
  for (int i = 0; i < 80; ++i)
    html += "<p>第" + std::to_string(i) + "段：我们如何使用这些信息。</p>";
  html += "</body></html>";
  Open(html);
  auto top = renderer->Capture();
  ASSERT_GT(web->contentHeight(), 3 * 880);
  const int headingTop = Bands(Dark)[0].first;

  // The finger moves up 300 pixels (screen y grows upwards): the page follows it.
  const float x = 270, from = 300, to = 600;
  platform::Input::QueuePointerDown({x, from});
  Frames(1);
  for (int i = 1; i <= 10; ++i) {
    platform::Input::QueuePointerMove({x, from + (to - from) * i / 10.f});
    Frames(1);
  }
  platform::Input::QueuePointerUp({x, to});
  Draw();
  EXPECT_NEAR(web->scrollY(), 300, 11);  // less the drag's threshold
  EXPECT_GT(PixelsUnlike(*top, *shot), 1000);
  EXPECT_NE(Bands(Dark)[0].first, headingTop);

  // Scrolling ends at the page's bottom.
  web->ScrollBy(1e6f);
  EXPECT_FLOAT_EQ(web->scrollY(), static_cast<float>(web->contentHeight() - 880));

  web->EvaluateJavaScript("window.scrollTo(0, 0)");
  Draw();
  EXPECT_FLOAT_EQ(web->scrollY(), 0);
  EXPECT_EQ(PixelsUnlike(*top, *shot), 0);

  // A window that draws only what changed draws a scroll, and nothing while the page rests.
  EXPECT_TRUE(renderer->DrawFrameIfChanged());
  EXPECT_FALSE(renderer->DrawFrameIfChanged());
  web->ScrollBy(40);
  EXPECT_TRUE(renderer->DrawFrameIfChanged());
  EXPECT_FALSE(renderer->DrawFrameIfChanged());
}

}  // namespace
}  // namespace render_test
