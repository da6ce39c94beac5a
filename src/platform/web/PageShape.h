// A page's shape before it is laid out: how deep its elements nest, how many there are and
// how much text it has. The layout engine walks its tree recursively, so a page nested
// thousands deep (or with hundreds of thousands of words) would take the game's stack or
// memory; such a page is refused instead.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform::web {

struct PageShape {
  size_t depth = 0;     // the deepest element nesting
  size_t elements = 0;  // every element
  size_t words = 0;     // text runs between spaces; every wide (CJK) glyph counts as one
};

struct PageShapeLimits {
  size_t depth = 200;
  size_t elements = 10'000;
  size_t words = 150'000;
  // Tags ('<') in the text at all, checked before parsing: the parser's time grows with the
  // square of the nesting (20,000 nested tags take it about half a second).
  size_t tags = 20'000;
};

// Measures the page (the HTML5 parser litehtml uses, walked without recursion); an empty
// text when it is within the limits, else why not.
std::string CheckPageShape(std::string_view html, const PageShapeLimits& limits,
                           PageShape* shape = nullptr);

}  // namespace platform::web
