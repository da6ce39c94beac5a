/*
 * Turns styled runs of text into one ARGB bitmap, using a text font and a colour emoji font.
 * RenderLabel has Layout split the runs into measured lines, then draws them piece by piece on a
 * common baseline per line and blends each piece in with BlitOver. Measuring and drawing both take
 * their size from RunPixelSize, which keeps the widths true to the glyphs. Text fonts are opened
 * once per size and shared, and their style is state on the font, so it has to be set before each
 * measurement or drawing. The caller frees the surfaces it gets back.
 */
#include "platform/render/Fonts.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace platform::render {
namespace {

constexpr int kEmojiStrike = 128;  // Noto Color Emoji's only bitmap size

std::string EnvOr(const char* name, const char* fallback) {
  const char* v = std::getenv(name);
  // A variable that is set but empty counts as unset.
  return v && *v ? v : fallback;
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    // U+20AC, for example, becomes E2 82 AC: its top four bits, then two groups of six.
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace

SDL_Surface* NewSurface(int w, int h) {
  // At least 1 by 1 and cleared to full transparency. Failure throws, so callers needn't test for
  // null.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, w), std::max(1, h), 32,
                                                  SDL_PIXELFORMAT_ARGB8888);
  if (!s) throw RenderError(std::string("SDL_CreateRGBSurface: ") + SDL_GetError());
  SDL_FillRect(s, nullptr, 0);
  return s;
}

static SDL_Surface* ToArgb(SDL_Surface* s) {
  // Takes over `s`: it is either returned or freed, so the caller may use only the result, which
  // is null if the input was null or the conversion failed.
  if (!s || s->format->format == SDL_PIXELFORMAT_ARGB8888) return s;
  SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(s);
  return c;
}

void BlitOver(SDL_Surface* src, SDL_Surface* dst, int x, int y, float alpha) {
  // Both surfaces must be ARGB8888, as pixels are read as 32-bit words. Whatever falls outside
  // `dst` is left out, so negative positions are allowed.
  for (int sy = 0; sy < src->h; ++sy) {
    int dy = y + sy;
    if (dy < 0 || dy >= dst->h) continue;
    auto* srow = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(src->pixels) +
                                                   sy * src->pitch);
    auto* drow = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(dst->pixels) + dy * dst->pitch);
    for (int sx = 0; sx < src->w; ++sx) {
      int dx = x + sx;
      if (dx < 0 || dx >= dst->w) continue;
      uint32_t s = srow[sx];
      float sa = static_cast<float>(s >> 24) / 255.f * alpha;
      if (sa <= 0) continue;
      uint32_t d = drow[dx];
      float da = static_cast<float>(d >> 24) / 255.f;
      // Colours are stored unmultiplied, hence the division by `oa` below. Half-covered white over
      // an empty pixel gives oa = 0.5 and 255 * 0.5 / 0.5 = 255; without it glyph edges would
      // darken. `oa` can't be zero, since `sa` is above zero here.
      float oa = sa + da * (1 - sa);
      auto ch = [&](int shift) {
        float sc = static_cast<float>((s >> shift) & 0xFF),
              dc = static_cast<float>((d >> shift) & 0xFF);
        float v = (sc * sa + dc * da * (1 - sa)) / oa;
        return static_cast<uint32_t>(std::clamp(v + 0.5f, 0.f, 255.f));
      };
      drow[dx] = static_cast<uint32_t>(oa * 255.f + 0.5f) << 24 | ch(16) << 16 | ch(8) << 8 | ch(0);
    }
  }
}

namespace {

SDL_Color ToSdl(const Color& c) {
  auto b = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
  // Alpha is left at 255 because RenderLabel hands the run's alpha to BlitOver; set here too, it
  // would count twice.
  return {b(c.r), b(c.g), b(c.b), 255};
}

// A unit of line breaking: a word, a space, one wide glyph or a hard break.
struct Atom {
  enum Kind { Word, Space, Wide, Break } kind;
  std::string utf8;
  Face face;
  size_t run;
  // In pixels at the run's size; 0 also marks an atom that has not been measured yet.
  int width = 0;
};

}  // namespace

FontPaths FontPaths::Default() {
  return {EnvOr("IDLEFARM_FONT_TEXT", IDLEFARM_FONT_TEXT),
          EnvOr("IDLEFARM_FONT_EMOJI", IDLEFARM_FONT_EMOJI)};
}

void FontPaths::Check() const {
  // With an error code the test doesn't throw, so a path that can't be examined is reported like a
  // missing font.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(text, ec))
    throw RenderError("text font not found: " + text +
                      " (install fonts-wqy-microhei, or set IDLEFARM_FONT_TEXT)");
  if (!std::filesystem::is_regular_file(emoji, ec))
    throw RenderError("emoji font not found: " + emoji +
                      " (install fonts-noto-color-emoji, or set IDLEFARM_FONT_EMOJI)");
}

FontSet::FontSet(FontPaths paths) : paths_(std::move(paths)) {
  paths_.Check();
  if (!TTF_WasInit() && TTF_Init() != 0)
    throw RenderError(std::string("TTF_Init: ") + TTF_GetError());
  emoji_ = TTF_OpenFont(paths_.emoji.c_str(), kEmojiStrike);
  if (!emoji_) throw RenderError("cannot open " + paths_.emoji + ": " + TTF_GetError());
  TextFont(32);  // fails early on an unreadable text font
}

FontSet::~FontSet() {
  // Fonts have to be closed before TTF_Quit, so the set must be gone before the library is shut
  // down.
  for (auto& [size, f] : text_) TTF_CloseFont(f);
  if (emoji_) TTF_CloseFont(emoji_);
}

TTF_Font* FontSet::TextFont(int px) {
  // Sizes outside 1 to 512 share the font of the nearest limit. The set keeps ownership of what it
  // returns.
  px = std::clamp(px, 1, 512);
  if (auto it = text_.find(px); it != text_.end()) return it->second;
  TTF_Font* f = TTF_OpenFont(paths_.text.c_str(), px);
  if (!f) throw RenderError("cannot open " + paths_.text + ": " + TTF_GetError());
  text_[px] = f;
  return f;
}

TTF_Font* FontSet::EmojiFont() {
  return emoji_;
}

Face FontSet::FaceOf(char32_t cp) const {
  // These are dropped from the text, so an emoji with a skin tone shows as its base glyph and a
  // joined sequence as separate ones.
  if (cp == 0xFE0F || cp == 0xFE0E || cp == 0x200D || cp == '\r' ||
      (cp >= 0x1F3FB && cp <= 0x1F3FF))  // variation selectors, joiner, skin tones
    return Face::Invisible;
  const bool emojiRange = (cp >= 0x1F000 && cp <= 0x1FAFF) || (cp >= 0x2600 && cp <= 0x27BF) ||
                          (cp >= 0x2B00 && cp <= 0x2BFF) || cp == 0x2049 || cp == 0x203C ||
                          (cp >= 0x231A && cp <= 0x23FA);
  // Symbols of those ranges that the emoji font lacks (✕) stay with the text font.
  if (emojiRange && emoji_ && TTF_GlyphIsProvided32(emoji_, static_cast<Uint32>(cp)))
    return Face::Emoji;
  return Face::Text;
}

void FontSet::SetStyle(TTF_Font* f, bool bold, bool italic) {
  int style = (bold ? TTF_STYLE_BOLD : 0) | (italic ? TTF_STYLE_ITALIC : 0);
  // Setting a style makes SDL_ttf drop its cached glyphs, so it is done only on a change.
  if (TTF_GetFontStyle(f) != style) TTF_SetFontStyle(f, style);
}

int FontSet::RunPixelSize(const TextRun& r, const TextLayoutParams& p) const {
  // A run's own size is in the label's units and needs scaling: 20 at a scale of 1.5 gives 30.
  // Other runs use the label's pixel size.
  if (r.size > 0) return std::max(1, static_cast<int>(std::lround(r.size * p.sizeScale)));
  return std::max(1, p.pixelSize);
}

int FontSet::PieceWidth(const TextPiece& piece, int px, bool bold, bool italic) {
  if (piece.utf8.empty() || piece.face == Face::Invisible) return 0;
  int w = 0, h = 0;
  if (piece.face == Face::Emoji) {
    TTF_SizeUTF8(emoji_, piece.utf8.c_str(), &w, &h);
    // Emoji are measured at the strike size and scaled: 136 wide at 32 px gives 136 * 32 / 128 =
    // 34.
    return static_cast<int>(std::lround(w * static_cast<float>(px) / kEmojiStrike));
  }
  TTF_Font* f = TextFont(px);
  SetStyle(f, bold, italic);
  TTF_SizeUTF8(f, piece.utf8.c_str(), &w, &h);
  return w;
}

int FontSet::LineHeight(int px, float lineSpacing) {
  return std::max(1, static_cast<int>(std::lround(TTF_FontLineSkip(TextFont(px)) * lineSpacing)));
}

std::vector<TextLine> FontSet::Layout(const std::vector<TextRun>& runs, const TextLayoutParams& p) {
  // 1. Atoms.
  std::vector<Atom> atoms;
  for (size_t ri = 0; ri < runs.size(); ++ri) {
    const TextRun& run = runs[ri];
    const int px = RunPixelSize(run, p);
    std::string_view s = run.text;
    size_t i = 0;
    while (i < s.size()) {
      char32_t cp = NextCodePoint(s, i);
      Face face = FaceOf(cp);
      if (cp == '\n') {
        atoms.push_back({Atom::Break, "", Face::Text, ri});
      } else if (face == Face::Invisible) {
        continue;
      } else if (cp == ' ' || cp == '\t') {
        atoms.push_back({Atom::Space, " ", Face::Text, ri});
      } else if (face == Face::Emoji || Text::IsWideGlyph(cp)) {
        // Each such glyph is an atom of its own, so a line can break on either side of it.
        Atom a{Atom::Wide, "", face, ri};
        AppendUtf8(a.utf8, cp);
        atoms.push_back(std::move(a));
      } else if (!atoms.empty() && atoms.back().kind == Atom::Word && atoms.back().run == ri) {
        // A word grows only within its run, so an atom has a single style. A word spread over two
        // runs is two atoms, and a line can break between them.
        AppendUtf8(atoms.back().utf8, cp);
      } else {
        Atom a{Atom::Word, "", Face::Text, ri};
        AppendUtf8(a.utf8, cp);
        atoms.push_back(std::move(a));
      }
    }
    // Measured once the run has been read to its end, when its words are complete.
    for (auto& a : atoms)
      if (a.run == ri && a.kind != Atom::Break && a.width == 0)
        a.width = PieceWidth({a.utf8, a.face, ri, 0, 0}, px, run.bold, run.italic);
  }
  // 2. Lines, greedily; a word wider than the line is cut between its glyphs.
  std::vector<TextLine> lines(1);
  std::vector<std::vector<Atom>> lineAtoms(1);
  int x = 0;
  auto finish = [&] {
    auto& la = lineAtoms.back();
    // Spaces at the end of a broken line would shift centred and right-aligned text, so they are
    // removed.
    while (!la.empty() && la.back().kind == Atom::Space) {
      x -= la.back().width;
      la.pop_back();
    }
    lineAtoms.emplace_back();
    x = 0;
  };
  for (size_t k = 0; k < atoms.size(); ++k) {
    // A copy, because the list may be changed below while `a` is in use.
    Atom a = atoms[k];
    if (a.kind == Atom::Break) {
      finish();
      continue;
    }
    auto& la = lineAtoms.back();
    if (a.kind == Atom::Space) {
      // When wrapping, spaces that would open a later line are dropped; those at the start of the
      // first line stay as an indent.
      if (la.empty() && !lineAtoms.empty() && lineAtoms.size() > 1 && p.wrapWidth > 0) continue;
      la.push_back(a);
      x += a.width;
      continue;
    }
    if (p.wrapWidth > 0 && x + a.width > p.wrapWidth) {
      if (a.kind == Atom::Word && a.width > p.wrapWidth && CodePointCount(a.utf8) > 1) {
        // Cut the word into glyphs and place them one by one.
        std::vector<Atom> glyphs;
        size_t i = 0;
        std::string_view s = a.utf8;
        const TextRun& run = runs[a.run];
        while (i < s.size()) {
          // Marked Wide so that a glyph broader than the line isn't cut again, which would loop
          // forever.
          Atom g{Atom::Wide, "", Face::Text, a.run};
          AppendUtf8(g.utf8, NextCodePoint(s, i));
          g.width = PieceWidth({g.utf8, Face::Text, a.run, 0, 0}, RunPixelSize(run, p), run.bold,
                               run.italic);
          glyphs.push_back(std::move(g));
        }
        atoms.erase(atoms.begin() + static_cast<long>(k));
        atoms.insert(atoms.begin() + static_cast<long>(k), glyphs.begin(), glyphs.end());
        // Steps back so that the loop's increment lands on the first glyph. At k = 0 the unsigned
        // value wraps round and the increment brings it back to 0.
        --k;
        continue;
      }
      bool hasContent =
          std::any_of(la.begin(), la.end(), [](const Atom& e) { return e.kind != Atom::Space; });
      // A line that is empty or holds only spaces isn't ended, so an atom too wide for any line is
      // placed anyway instead of leaving a blank line before it.
      if (hasContent) finish();
    }
    // `la` can't be used here: finish() may have moved the list, and the atom belongs on the new
    // line.
    lineAtoms.back().push_back(a);
    x += a.width;
  }
  // 3. Pieces: neighbouring atoms of one run and face merge.
  lines.assign(lineAtoms.size(), {});
  for (size_t li = 0; li < lineAtoms.size(); ++li) {
    int lx = 0;
    for (auto& a : lineAtoms[li]) {
      auto& pieces = lines[li].pieces;
      if (!pieces.empty() && pieces.back().run == a.run && pieces.back().face == a.face) {
        pieces.back().utf8 += a.utf8;
        pieces.back().width += a.width;
      } else {
        pieces.push_back({a.utf8, a.face, a.run, lx, a.width});
      }
      lx += a.width;
    }
    lines[li].width = lx;
  }
  return lines;
}

SDL_Surface* FontSet::RenderPlain(std::string_view utf8, int px, SDL_Color color, bool bold) {
  TTF_Font* f = TextFont(px);
  SetStyle(f, bold, false);
  // A string_view need not end in a zero byte, which SDL_ttf requires.
  std::string s(utf8);
  return ToArgb(TTF_RenderUTF8_Blended(f, s.c_str(), color));
}

SDL_Surface* FontSet::RenderEmoji(std::string_view utf8, int px) {
  std::string s(utf8);
  SDL_Surface* big = ToArgb(TTF_RenderUTF8_Blended(emoji_, s.c_str(), {255, 255, 255, 255}));
  if (!big) return nullptr;
  float scale = static_cast<float>(px) / kEmojiStrike;
  int w = std::max(1, static_cast<int>(std::lround(big->w * scale)));
  int h = std::max(1, static_cast<int>(std::lround(big->h * scale)));
  SDL_Surface* out = NewSurface(w, h);
  // Copies colour and alpha unchanged; blending onto the empty surface would darken the soft
  // edges.
  SDL_SetSurfaceBlendMode(big, SDL_BLENDMODE_NONE);
  SDL_Rect dst{0, 0, w, h};
  SDL_BlitScaled(big, nullptr, out, &dst);
  SDL_FreeSurface(big);
  return out;
}

SDL_Surface* FontSet::RenderLabel(const std::vector<TextRun>& runs, const TextLayoutParams& p) {
  std::vector<TextLine> lines = Layout(runs, p);
  // Heights and ascents per line (the largest size on the line decides).
  struct Metrics {
    int height, ascent;
  };
  std::vector<Metrics> metrics;
  int total = 0, width = 0;
  // The least height of a line, which also gives an empty line its space.
  const int baseHeight = LineHeight(p.pixelSize, p.lineSpacing);
  for (auto& line : lines) {
    int h = baseHeight, asc = TTF_FontAscent(TextFont(p.pixelSize));
    for (auto& piece : line.pieces) {
      int px = RunPixelSize(runs[piece.run], p);
      h = std::max(h, LineHeight(px, p.lineSpacing));
      asc = std::max(asc, TTF_FontAscent(TextFont(px)));
    }
    // Lines are dropped whole, but the first is kept even if too tall. One pixel of rounding is
    // forgiven: three lines of 30 fit a limit of 89 and not one of 88.
    if (p.maxHeight > 0 && !metrics.empty() && total + h > p.maxHeight + 1) break;
    metrics.push_back({h, asc});
    total += h;
    width = std::max(width, line.width);
  }
  lines.resize(metrics.size());
  // Text made up of line breaks alone has height but no width, and gives no surface.
  if (width <= 0 || total <= 0) return nullptr;
  SDL_Surface* out = NewSurface(width, total);
  const float fx = AnchorFractionX(p.alignment);
  int y = 0;
  for (size_t li = 0; li < lines.size(); ++li) {
    const TextLine& line = lines[li];
    const int x0 = static_cast<int>(std::lround((width - line.width) * fx));
    // Extra leading (line spacing above 1) goes below the glyphs, as text engines place it.
    const int lead = static_cast<int>(std::lround(
        (metrics[li].height - metrics[li].height / std::max(0.01f, p.lineSpacing)) * 0.5f));
    // A height of 48 at spacing 1.5 has 16 of extra leading; lead is 8, so the glyphs sit 8 lower
    // in the line. Spacing below 1 makes lead negative, which counts as 0.
    const int baseline = y + std::max(0, lead) + metrics[li].ascent;
    for (const TextPiece& piece : line.pieces) {
      const TextRun& run = runs[piece.run];
      const int px = RunPixelSize(run, p);
      SDL_Surface* s = nullptr;
      int top = 0;
      if (piece.face == Face::Emoji) {
        s = RenderEmoji(piece.utf8, px);
        top = baseline - static_cast<int>(std::lround(px * 0.86f));
      } else {
        TTF_Font* f = TextFont(px);
        // Layout measured other runs with the same shared font, so the style it left behind may be
        // another run's.
        SetStyle(f, run.bold, run.italic);
        s = ToArgb(TTF_RenderUTF8_Blended(f, piece.utf8.c_str(), ToSdl(run.color)));
        top = baseline - TTF_FontAscent(f);
      }
      // A piece that can't be rendered leaves a gap; the others keep the places Layout gave them.
      if (!s) continue;
      BlitOver(s, out, x0 + piece.x, top, std::clamp(run.color.a, 0.f, 1.f));
      SDL_FreeSurface(s);
    }
    y += metrics[li].height;
  }
  return out;
}

}  // namespace platform::render
