// Labels. The text may carry colour, bold, italic and size markup (RichText.h) when
// `richText` is on; `runs()` gives it split into styled runs for drawing.
//
// Sizes are estimated without a font, so layout works headless: a CJK (or other wide, or
// emoji) glyph is `fontSize` wide, any other glyph 0.55 × `fontSize`; a line is
// 1.2 × `fontSize` × `lineSpacing` high (the largest size on the line). With horizontal
// wrapping, lines break at spaces, and between wide glyphs, to fit the rect's width.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/Graphic.h"
#include "platform/ui/RichText.h"

namespace platform {

// Where content sits in a rect (labels, layout groups).
enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};
// 0, 0.5 or 1 of the free space, from the left and from the top.
float AnchorFractionX(TextAnchor a);
float AnchorFractionFromTop(TextAnchor a);

enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };
enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

class Text : public Graphic {
 public:
  Text();
  Text(const Text&) = default;

  const std::string& text() const { return text_; }
  void SetText(std::string text);
  int fontSize() const { return fontSize_; }
  void SetFontSize(int size);
  bool richText() const { return richText_; }
  void SetRichText(bool on);
  float lineSpacing() const { return lineSpacing_; }
  void SetLineSpacing(float s);
  HorizontalWrapMode horizontalOverflow() const { return hWrap_; }
  void SetHorizontalOverflow(HorizontalWrapMode m);
  TextAnchor alignment = TextAnchor::UpperLeft;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
  FontStyle fontStyle = FontStyle::Normal;
  std::string font;  // a font name for renderers; empty: the default font

  // The text split into styled runs (one run of the whole text without rich text).
  const std::vector<TextRun>& runs() const;
  // The text without markup.
  std::string PlainText() const;

  // Width of the widest line, without wrapping.
  float preferredWidth() const;
  // Height of all lines, wrapped at the rect's width when wrapping is on.
  float preferredHeight() const;
  // The lines as drawn (wrapped when wrapping is on).
  int LineCount() const;

  static float GlyphWidth(char32_t cp, float fontSize);
  static bool IsWideGlyph(char32_t cp);

 private:
  struct Measure {
    float width = 0, height = 0;
    int lines = 0;
  };
  Measure Layout(float wrapWidth) const;
  void Dirty() { runsValid_ = measureValid_ = false; }

  std::string text_;
  int fontSize_ = 32;
  bool richText_ = true;
  float lineSpacing_ = 1;
  HorizontalWrapMode hWrap_ = HorizontalWrapMode::Wrap;
  // Caches, so layout passes do not re-parse an unchanged label each frame.
  mutable std::vector<TextRun> runs_;
  mutable Color runsColor_;
  mutable FontStyle runsStyle_ = FontStyle::Normal;
  mutable bool runsValid_ = false;
  mutable Measure measure_;
  mutable float measureWidth_ = -1;
  mutable bool measureValid_ = false;
};

}  // namespace platform
