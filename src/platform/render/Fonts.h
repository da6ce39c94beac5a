// The two fonts and the text drawing on top of SDL_ttf. SDL_ttf has no font fallback, so a
// text is cut into runs by face: emoji go to Noto Color Emoji (one bitmap strike, 128 px
// high whatever size is asked, so its glyphs are scaled when composed), everything else to
// WenQuanYi Micro Hei. Internal to the renderer and the atlas tool (it exposes SDL types).
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/RenderTypes.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"

namespace platform::render {

enum class Face { Text, Emoji, Invisible };

// One styled stretch of a line, all of one face.
struct TextPiece {
  std::string utf8;
  Face face = Face::Text;
  size_t run = 0;  // index into the runs
  int x = 0;       // pixels from the line's left
  int width = 0;
};
struct TextLine {
  std::vector<TextPiece> pieces;
  int width = 0;
};

// How a label is laid out in pixels.
struct TextLayoutParams {
  int pixelSize = 32;   // the label's base size on screen
  float sizeScale = 1;  // screen pixels per reference pixel (for <size=N> runs)
  int wrapWidth = 0;    // 0: no wrapping
  float lineSpacing = 1;
  TextAnchor alignment = TextAnchor::UpperLeft;
  int maxHeight = 0;  // 0: no truncation; else lines below it are dropped
};

// Surface helpers shared with the atlas tool: a cleared ARGB8888 surface (caller frees), and
// a non-premultiplied "over" of `src` onto `dst` at (x, y) with src alpha scaled by `alpha`
// (SDL's own blend darkens semi-transparent edges on a transparent target).
SDL_Surface* NewSurface(int w, int h);
void BlitOver(SDL_Surface* src, SDL_Surface* dst, int x, int y, float alpha = 1);

class FontSet {
 public:
  explicit FontSet(FontPaths paths = FontPaths::Default());
  ~FontSet();
  FontSet(const FontSet&) = delete;
  FontSet& operator=(const FontSet&) = delete;

  const FontPaths& paths() const { return paths_; }
  // The text font at a pixel size (cached per size).
  TTF_Font* TextFont(int pixelSize);
  TTF_Font* EmojiFont();
  // Which font draws a code point: emoji ranges go to the emoji font when it has the glyph.
  Face FaceOf(char32_t cp) const;

  // Lays out `runs` into lines (wrapping at spaces and between wide glyphs, like Text does).
  std::vector<TextLine> Layout(const std::vector<TextRun>& runs, const TextLayoutParams& p);
  int LineHeight(int pixelSize, float lineSpacing);
  // The whole label as one ARGB8888 surface (caller frees), or null for an empty text. Runs
  // keep their own colours.
  SDL_Surface* RenderLabel(const std::vector<TextRun>& runs, const TextLayoutParams& p);
  // One emoji (or any text) at roughly `pixelSize` high, as a surface (caller frees).
  SDL_Surface* RenderEmoji(std::string_view utf8, int pixelSize);
  SDL_Surface* RenderPlain(std::string_view utf8, int pixelSize, SDL_Color color, bool bold);

 private:
  int RunPixelSize(const TextRun& r, const TextLayoutParams& p) const;
  int PieceWidth(const TextPiece& piece, int px, bool bold, bool italic);
  void SetStyle(TTF_Font* f, bool bold, bool italic);

  FontPaths paths_;
  std::map<int, TTF_Font*> text_;
  TTF_Font* emoji_ = nullptr;
};

}  // namespace platform::render
