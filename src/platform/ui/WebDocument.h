// What a web view shows once its page has arrived, and what the page is measured and drawn
// with. The page engine (src/platform/web, over litehtml) makes documents; the renderer
// provides the fonts and the painter. Everything here is in screen pixels, y down, with the
// page's own top-left corner at (0, 0); no HTML, CSS or SDL type shows through.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/image/Texture2D.h"

namespace platform {

struct WebColor {
  uint8_t r = 0, g = 0, b = 0, a = 255;
  bool operator==(const WebColor&) const = default;
};

struct WebRect {
  int x = 0, y = 0, width = 0, height = 0;
  int right() const { return x + width; }
  int bottom() const { return y + height; }
  bool Contains(int px, int py) const {
    return px >= x && px < right() && py >= y && py < bottom();
  }
  bool operator==(const WebRect&) const = default;
};

// A face of the game's text font (emoji go to the emoji font), at a size in screen pixels.
struct WebFont {
  int pixelSize = 16;
  bool bold = false;
  bool italic = false;
  bool operator==(const WebFont&) const = default;
};

struct WebFontMetrics {
  int height = 0;   // ascent + descent
  int ascent = 0;   // above the baseline
  int descent = 0;  // below it
  int xHeight = 0;
};

// Text measuring, for laying a page out; the painter draws with the same fonts.
class WebFonts {
 public:
  virtual ~WebFonts() = default;
  virtual WebFontMetrics Metrics(const WebFont& font) = 0;
  virtual int TextWidth(std::string_view utf8, const WebFont& font) = 0;
};

// A picture of the page, fetched at run time; `id` stays unique for the run, so a painter can
// keep what it uploaded of it.
struct WebImage {
  uint64_t id = 0;
  std::shared_ptr<const Texture2D> texture;
};

class WebPainter {
 public:
  virtual ~WebPainter() = default;
  virtual void FillRect(const WebRect& r, WebColor c) = 0;
  virtual void FillEllipse(const WebRect& r, WebColor c) = 0;
  // One stretch of text on one line; `top` is where the font's ascent begins.
  virtual void DrawText(std::string_view utf8, const WebFont& font, WebColor c, int x, int top) = 0;
  virtual void DrawImage(const WebImage& image, const WebRect& dst) = 0;
  // Drawing stays inside the clip (nested clips intersect) until the matching PopClip.
  virtual void PushClip(const WebRect& r) = 0;
  virtual void PopClip() = 0;
};

// A page laid out and drawn by the page engine.
class WebDocument {
 public:
  virtual ~WebDocument() = default;
  // False while the style sheets the page links are still on their way.
  virtual bool ready() const = 0;
  // Something arrived since the last call (a style sheet, a picture): lay out again.
  virtual bool TakeChanged() = 0;
  // Lays the page out `width` screen pixels wide, `scale` screen pixels to the CSS pixel;
  // returns its height in screen pixels.
  virtual int Layout(int width, float scale) = 0;
  // The laid-out page shows nothing at all (no text, no picture, no box).
  virtual bool empty() const = 0;
  // Draws the part of the page inside `clip` (page pixels), the page's corner at (x, y).
  virtual void Draw(WebPainter& painter, int x, int y, const WebRect& clip) = 0;
  // The absolute address of the link under the page point, or empty.
  virtual std::string LinkAt(int x, int y) = 0;
};

// Makes the document of a page from its HTML and address; it may throw (a page it cannot
// take), which fails the load.
using WebDocumentFactory =
    std::function<std::unique_ptr<WebDocument>(const std::string& html, const std::string& url)>;

}  // namespace platform
