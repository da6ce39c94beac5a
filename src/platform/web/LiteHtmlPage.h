// The page engine of the web view: a page's HTML and CSS parsed and laid out by litehtml,
// through our document container — text measured with the renderer's fonts, everything drawn
// through a WebPainter, in screen pixels at the view's scale. Linked style sheets and
// pictures come over the engine's HTTP client (http and https only, each size- and
// time-limited); a page waits for its style sheets before it shows, pictures appear as they
// arrive.
//
//   WebView::SetDocumentFactory(web::LiteHtmlFactory(render::CreateWebFonts()));
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/WebDocument.h"
#include "platform/web/PageShape.h"

namespace platform::web {

struct PageLimits {
  PageShapeLimits shape;
  size_t maxStyleSheets = 8;
  uint64_t maxStyleSheetBytes = 512 * 1024;
  size_t maxImages = 32;
  uint64_t maxImageBytes = 2 * 1024 * 1024;
  int maxImageSide = 4096;  // pixels, either side
  double timeoutSeconds = 15;
};

// Throws std::runtime_error for a page it will not take (see PageShape.h).
std::unique_ptr<WebDocument> MakeLiteHtmlPage(const std::string& html, const std::string& url,
                                              std::shared_ptr<WebFonts> fonts,
                                              const PageLimits& limits = {});

WebDocumentFactory LiteHtmlFactory(std::shared_ptr<WebFonts> fonts, PageLimits limits = {});

}  // namespace platform::web
