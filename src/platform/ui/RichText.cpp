/*
 * Splits marked-up text into runs of one style and walks UTF-8 text by code point. ParseRichText
 * feeds characters into a pending buffer; an accepted tag flushes that buffer under the old style,
 * then pushes or pops the style stack. A rejected tag changes neither style nor stack, and its '<'
 * is kept as plain text. StripRichText joins the runs, while the counting and truncating helpers
 * share NextCodePoint and so agree on what counts as one character.
 */
#include "platform/ui/RichText.h"

#include <array>
#include <optional>

#include "platform/text/Decimal.h"
#include "platform/text/HexColor.h"

namespace platform {
namespace {

enum class Tag { Color, Bold, Italic, Size };

bool ReadColor(std::string_view s, Color& out) {
  const std::optional<std::array<float, 4>> rgba = ParseHexColor(s);
  if (rgba) out = {(*rgba)[0], (*rgba)[1], (*rgba)[2], (*rgba)[3]};
  return rgba.has_value();
}

// Reads a tag starting at `text[i] == '<'`; on success applies it to the style stack and
// returns the index after '>'.
struct Parser {
  std::string_view text;
  std::vector<TextRun> out;
  std::vector<std::pair<Tag, TextRun>> stack;  // tag and the style before it
  TextRun style;
  // Text read since the last flush, all of it in the current style.
  std::string pending;

  // Must run before style changes, or the pending text would get the new look. Equal neighbours
  // are merged, so "a<b></b>b" yields the single run "ab".
  void Flush() {
    if (pending.empty()) return;
    if (!out.empty() && out.back().color == style.color && out.back().bold == style.bold &&
        out.back().italic == style.italic && out.back().size == style.size) {
      out.back().text += pending;
    } else {
      TextRun r = style;
      r.text = pending;
      out.push_back(std::move(r));
    }
    pending.clear();
  }

  bool TryTag(size_t i, size_t& next) {
    // The nearest '>' ends the tag. In "a < b <b>x" the first '<' gets the body " b <b", which is
    // unknown and stays text; the scan goes on and still finds the real <b>.
    size_t close = text.find('>', i);
    if (close == std::string_view::npos) return false;
    std::string_view body = text.substr(i + 1, close - i - 1);
    next = close + 1;
    if (!body.empty() && body[0] == '/') {
      std::string_view name = body.substr(1);
      Tag t;
      if (name == "color")
        t = Tag::Color;
      else if (name == "b")
        t = Tag::Bold;
      else if (name == "i")
        t = Tag::Italic;
      else if (name == "size")
        t = Tag::Size;
      else
        return false;
      // Only the innermost open tag can be closed: in "<b><i>x</b>" the </b> is kept as text.
      if (stack.empty() || stack.back().first != t) return false;
      Flush();
      style = stack.back().second;
      stack.pop_back();
      return true;
    }
    TextRun next_style = style;
    Tag t;
    if (body.substr(0, 6) == "color=") {
      std::string_view v = body.substr(6);
      if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
      if (!ReadColor(v, next_style.color)) return false;
      t = Tag::Color;
    } else if (body == "b") {
      next_style.bold = true;
      t = Tag::Bold;
    } else if (body == "i") {
      next_style.italic = true;
      t = Tag::Italic;
    } else if (body.substr(0, 5) == "size=") {
      const std::optional<int> n = ParseDecimal<int>(body.substr(5));
      if (!n || *n <= 0) return false;
      next_style.size = *n;
      t = Tag::Size;
    } else {
      return false;
    }
    // All rejections lie above this point, so a failed tag leaves the runs, stack and style
    // untouched.
    Flush();
    stack.emplace_back(t, style);
    style = next_style;
    return true;
  }
};

}  // namespace

std::vector<TextRun> ParseRichText(std::string_view text, const TextRun& base) {
  Parser p{text, {}, {}, base, {}};
  p.style.text.clear();
  size_t i = 0;
  while (i < text.size()) {
    size_t next;
    if (text[i] == '<' && p.TryTag(i, next)) {
      i = next;
      continue;
    }
    p.pending += text[i++];
  }
  // Writes out the text after the last tag. Tags still open here simply apply to the end.
  p.Flush();
  return p.out;
}

std::string StripRichText(std::string_view text) {
  std::string plain;
  for (auto& r : ParseRichText(text, {})) plain += r.text;
  return plain;
}

// Requires i < s.size(). The lead byte gives the number of continuation bytes, each adding six
// bits: E2 82 AC has two, so 2, then 130, then 8364 (U+20AC).
char32_t NextCodePoint(std::string_view s, size_t& i) {
  auto b = static_cast<unsigned char>(s[i]);
  int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
  char32_t cp = extra == 0 ? b : (b & (0x3F >> extra));
  if (extra > 0 && i + static_cast<size_t>(extra) >= s.size()) {
    ++i;  // truncated sequence: one broken byte
    return 0xFFFD;
  }
  for (int k = 1; k <= extra; ++k) {
    auto c = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
    if ((c & 0xC0) != 0x80) {
      // Skips only the lead byte, so the byte that broke the sequence is decoded afresh on the
      // next call.
      ++i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (c & 0x3F);
  }
  i += static_cast<size_t>(extra) + 1;
  return cp;
}

size_t CodePointCount(std::string_view s) {
  size_t n = 0;
  for (size_t i = 0; i < s.size(); ++n) NextCodePoint(s, i);
  return n;
}

// The cut falls between decoded code points, so a valid sequence is not split; a shorter text is
// returned whole.
std::string TruncateCodePoints(std::string_view s, size_t count) {
  size_t i = 0;
  for (size_t n = 0; n < count && i < s.size(); ++n) NextCodePoint(s, i);
  return std::string(s.substr(0, i));
}

}  // namespace platform
