/*
 * Splits a label into styled runs and estimates its size without a font. The setters only mark
 * caches stale; runs() and preferredHeight() rebuild them on demand, which is why const methods
 * write the mutable fields. Layout walks the runs once, gathering narrow glyphs into words and
 * words into lines.
 */
#include "platform/ui/Text.h"

#include <algorithm>

namespace platform {

float AnchorFractionX(TextAnchor a) {
  // Relies on TextAnchor listing three columns per row, top row first: MiddleRight is 5, so 5 % 3
  // = 2 gives 1 across, and 5 / 3 = 1 gives 0.5 down.
  return static_cast<float>(static_cast<int>(a) % 3) * 0.5f;
}
float AnchorFractionFromTop(TextAnchor a) {
  return static_cast<float>(static_cast<int>(a) / 3) * 0.5f;
}

Text::Text() {
  SetColor({0.2f, 0.2f, 0.2f, 1});
}

void Text::SetText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  Dirty();
}
void Text::SetFontSize(int size) {
  if (size == fontSize_) return;
  fontSize_ = size;
  Dirty();
}
void Text::SetRichText(bool on) {
  if (on == richText_) return;
  richText_ = on;
  Dirty();
}
void Text::SetLineSpacing(float s) {
  lineSpacing_ = s;
  // Spacing and wrapping affect only the measurement, so the parsed runs stay valid.
  measureValid_ = false;
}
void Text::SetHorizontalOverflow(HorizontalWrapMode m) {
  hWrap_ = m;
  measureValid_ = false;
}

const std::vector<TextRun>& Text::runs() const {
  // `fontStyle` is a public field with no setter to clear `runsValid_`, and the colour belongs to
  // Graphic, so both are compared with the values the runs were built from.
  if (runsValid_ && runsColor_ == color() && runsStyle_ == fontStyle) return runs_;
  TextRun base;
  base.color = color();
  base.bold = fontStyle == FontStyle::Bold || fontStyle == FontStyle::BoldAndItalic;
  base.italic = fontStyle == FontStyle::Italic || fontStyle == FontStyle::BoldAndItalic;
  base.size = fontSize_;
  if (richText_) {
    runs_ = ParseRichText(text_, base);
  } else {
    runs_.clear();
    if (!text_.empty()) {
      base.text = text_;
      runs_.push_back(std::move(base));
    }
  }
  runsColor_ = color();
  runsStyle_ = fontStyle;
  runsValid_ = true;
  return runs_;
}

std::string Text::PlainText() const {
  std::string out;
  for (auto& r : runs()) out += r.text;
  return out;
}

bool Text::IsWideGlyph(char32_t cp) {
  return (cp >= 0x1100 && cp <= 0x115F) ||  // Hangul leading consonants
         (cp >= 0x2E80 && cp <= 0xA4CF) ||  // CJK radicals … Yi
         (cp >= 0xAC00 && cp <= 0xD7A3) ||  // Hangul syllables
         (cp >= 0xF900 && cp <= 0xFAFF) ||  // CJK compatibility ideographs
         (cp >= 0xFE30 && cp <= 0xFE4F) ||  // CJK compatibility forms
         (cp >= 0xFF00 && cp <= 0xFF60) ||  // full-width forms
         (cp >= 0xFFE0 && cp <= 0xFFE6) || (cp >= 0x1F000 && cp <= 0x1FAFF) ||  // emoji
         (cp >= 0x20000 && cp <= 0x3FFFD);                                      // CJK ext.
}

float Text::GlyphWidth(char32_t cp, float fontSize) {
  return IsWideGlyph(cp) ? fontSize : 0.55f * fontSize;
}

// Greedy line breaking: a break may come at a space (which is then dropped) or on either
// side of a wide glyph; a word wider than the line breaks between glyphs.
Text::Measure Text::Layout(float wrapWidth) const {
  Measure m;
  const float lineFactor = 1.2f * lineSpacing_;
  float lineWidth = 0, lineSize = 0, widest = 0, height = 0;
  int lines = 0;
  float word = 0, wordSize = 0;  // the unbroken narrow word being built
  bool any = false;
  auto endLine = [&] {
    widest = std::max(widest, lineWidth);
    // A line that recorded no glyph size, such as one of spaces only, takes the label's own size.
    // At size 32 and spacing 1 a line adds 38.4.
    height += (lineSize > 0 ? lineSize : static_cast<float>(fontSize_)) * lineFactor;
    ++lines;
    lineWidth = 0;
    lineSize = 0;
  };
  auto place = [&](float w, float size) {  // a piece that may not be split further
    // An empty line never breaks, or a piece wider than the rect would produce blank lines. The
    // small tolerance keeps rounding from wrapping text that fits exactly.
    if (wrapWidth > 0 && lineWidth > 0 && lineWidth + w > wrapWidth + 1e-3f) endLine();
    lineWidth += w;
    lineSize = std::max(lineSize, size);
  };
  auto flushWord = [&] {
    if (word <= 0) return;
    if (wrapWidth > 0 && word > wrapWidth && lineWidth == 0) {
      // Longer than a whole line: placed glyph by glyph (approximated by whole lines).
      while (word > wrapWidth) {
        lineWidth = wrapWidth;
        lineSize = std::max(lineSize, wordSize);
        endLine();
        word -= wrapWidth;
      }
    }
    place(word, wordSize);
    word = 0;
    wordSize = 0;
  };
  for (const TextRun& run : runs()) {
    const float size = static_cast<float>(run.size > 0 ? run.size : fontSize_);
    std::string_view s = run.text;
    for (size_t i = 0; i < s.size();) {
      char32_t cp = NextCodePoint(s, i);
      any = true;
      if (cp == '\n') {
        flushWord();
        // Gives an empty line the height of the run its newline is in.
        lineSize = std::max(lineSize, size);
        endLine();
        continue;
      }
      float w = GlyphWidth(cp, size);
      if (cp == ' ') {
        flushWord();
        // The space is swallowed without ending the line; the next piece finds no room and place()
        // breaks there.
        if (wrapWidth > 0 && lineWidth + w > wrapWidth + 1e-3f) continue;  // break here
        lineWidth += w;
        continue;
      }
      if (IsWideGlyph(cp)) {
        flushWord();
        place(w, size);
        continue;
      }
      word += w;
      wordSize = std::max(wordSize, size);
    }
  }
  flushWord();
  // Closes the last line. "a\n" stays at one line, since the newline already closed it and nothing
  // follows; empty text has no lines and no height.
  if (any && (lineWidth > 0 || lines == 0 || lineSize > 0)) endLine();
  m.width = widest;
  m.height = height;
  m.lines = lines;
  return m;
}

float Text::preferredWidth() const {
  // Zero turns wrapping off, so only newlines end a line.
  return Layout(0).width;
}

float Text::preferredHeight() const {
  float wrap = 0;
  if (hWrap_ == HorizontalWrapMode::Wrap)
    if (RectTransform* rt = rectTransform()) wrap = rt->rect().width;
  // The wrap width is part of the cache key, so resizing the rect measures again without a call to
  // Dirty().
  if (!measureValid_ || wrap != measureWidth_) {
    measure_ = Layout(wrap);
    measureWidth_ = wrap;
    measureValid_ = true;
  }
  return measure_.height;
}

int Text::LineCount() const {
  // Called for its side effect of bringing `measure_` up to date.
  preferredHeight();
  return measure_.lines;
}

}  // namespace platform
