// Rich-text markup of labels: <color=#RRGGBB> or <color=#RRGGBBAA>, <b>, <i> and <size=N>,
// each closed by its </tag>, nested freely. A tag that is malformed or unknown, or a closing
// tag without its opening, is ordinary text. A run is a stretch of text with one style.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"

namespace platform {

struct TextRun {
  std::string text;
  Color color;
  bool bold = false;
  bool italic = false;
  int size = 0;
  bool operator==(const TextRun&) const = default;
};

// Splits `text` into runs; `base` gives the style outside any tag (its text is ignored).
std::vector<TextRun> ParseRichText(std::string_view text, const TextRun& base);
// The text without its markup.
std::string StripRichText(std::string_view text);

// UTF-8 helpers: code points of a text, and the text cut after `count` code points.
size_t CodePointCount(std::string_view utf8);
std::string TruncateCodePoints(std::string_view utf8, size_t count);
// Decodes the code point at `i` and advances `i` past it (a broken byte counts as one).
char32_t NextCodePoint(std::string_view utf8, size_t& i);

}  // namespace platform
