/*
 * Measures and draws stretches of web text with a FontSet, splitting measured text into pieces by
 * face. CreateWebFonts hands page layout an object that forwards to the two measuring functions
 * and opens its FontSet on first use. RenderWebText instead turns the text into one coloured run
 * and leaves the drawing to FontSet. Measured widths are whole pixels, summed piece by piece.
 */
#include "platform/render/WebPageText.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "platform/render/WebPageFonts.h"
#include "platform/ui/RichText.h"

namespace platform::render {
namespace {

constexpr int kEmojiStrike = 128;  // Noto Color Emoji's one bitmap size

// Colour channels go from 0-255 to 0-1 here, so 51 becomes 0.2.
TextRun RunOf(std::string_view utf8, const WebFont& font, WebColor c) {
  TextRun run;
  run.text = std::string(utf8);
  run.color = {c.r / 255.f, c.g / 255.f, c.b / 255.f, c.a / 255.f};
  run.bold = font.bold;
  run.italic = font.italic;
  return run;
}

// The fonts open at the first page laid out: a game that shows no page never loads them.
class FontSetWebFonts final : public WebFonts {
 public:
  explicit FontSetWebFonts(FontPaths paths) : paths_(std::move(paths)) { paths_.Check(); }
  WebFontMetrics Metrics(const WebFont& font) override { return MeasureWebFont(Fonts(), font); }
  int TextWidth(std::string_view utf8, const WebFont& font) override {
    return MeasureWebText(Fonts(), utf8, font);
  }

 private:
  FontSet& Fonts() {
    if (!fonts_) fonts_ = std::make_unique<FontSet>(paths_);
    return *fonts_;
  }
  FontPaths paths_;
  std::unique_ptr<FontSet> fonts_;
};

}  // namespace

WebFontMetrics MeasureWebFont(FontSet& fonts, const WebFont& font) {
  TTF_Font* f = fonts.TextFont(font.pixelSize);
  WebFontMetrics m;
  m.ascent = TTF_FontAscent(f);
  // SDL_ttf reports the descent as a negative offset below the baseline; the sign is turned so
  // that height is a plain sum. Ascent 15 and descent -4 give 19.
  m.descent = std::max(0, -TTF_FontDescent(f));
  m.height = m.ascent + m.descent;
  int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
  // The top of the 'x' glyph above the baseline is the x-height; a failed lookup falls back to
  // half the ascent.
  m.xHeight =
      TTF_GlyphMetrics32(f, 'x', &minx, &maxx, &miny, &maxy, &advance) == 0 ? maxy : m.ascent / 2;
  return m;
}

int MeasureWebText(FontSet& fonts, std::string_view utf8, const WebFont& font) {
  // Pieces of one face, each measured whole (kerning inside a piece counts).
  int width = 0;
  std::string piece;
  Face pieceFace = Face::Text;
  auto flush = [&] {
    if (piece.empty()) return;
    int w = 0, h = 0;
    if (pieceFace == Face::Emoji) {
      TTF_SizeUTF8(fonts.EmojiFont(), piece.c_str(), &w, &h);
      // Emoji are measured at the strike's size and scaled down: 136 wide at 16 pixels gives 136 *
      // 16 / 128 = 17.
      w = static_cast<int>(std::lround(w * static_cast<float>(font.pixelSize) / kEmojiStrike));
    } else {
      TTF_Font* f = fonts.TextFont(font.pixelSize);
      const int style = (font.bold ? TTF_STYLE_BOLD : 0) | (font.italic ? TTF_STYLE_ITALIC : 0);
      // Setting a style makes SDL_ttf drop its cached glyphs, so it is set just when it differs.
      if (TTF_GetFontStyle(f) != style) TTF_SetFontStyle(f, style);
      TTF_SizeUTF8(f, piece.c_str(), &w, &h);
    }
    width += w;
    piece.clear();
  };
  size_t i = 0;
  while (i < utf8.size()) {
    const size_t start = i;
    const char32_t cp = NextCodePoint(utf8, i);
    const Face face = fonts.FaceOf(cp);
    // An invisible code point adds no width and does not end the piece, so its neighbours are
    // still measured together.
    if (face == Face::Invisible) continue;
    // The finished piece must be measured before pieceFace changes, because flush picks the font
    // from it.
    if (face != pieceFace) flush();
    pieceFace = face;
    piece.append(utf8.substr(start, i - start));
  }
  flush();
  return width;
}

SDL_Surface* RenderWebText(FontSet& fonts, std::string_view utf8, const WebFont& font,
                           WebColor color) {
  TextLayoutParams p;
  p.pixelSize = font.pixelSize;
  return fonts.RenderLabel({RunOf(utf8, font, color)}, p);
}

std::shared_ptr<WebFonts> CreateWebFonts(FontPaths paths) {
  return std::make_shared<FontSetWebFonts>(std::move(paths));
}

}  // namespace platform::render
