#include "platform/web/PageShape.h"

#include <gumbo.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"

namespace platform::web {
namespace {

size_t CountWords(std::string_view text) {
  size_t words = 0, i = 0;
  bool inWord = false;
  while (i < text.size()) {
    const char32_t cp = NextCodePoint(text, i);
    if (cp == ' ' || cp == '\n' || cp == '\t' || cp == '\r') {
      inWord = false;
    } else if (Text::IsWideGlyph(cp)) {
      ++words;
      inWord = false;
    } else if (!inWord) {
      ++words;
      inWord = true;
    }
  }
  return words;
}

}  // namespace

std::string CheckPageShape(std::string_view html, const PageShapeLimits& limits, PageShape* out) {
  // The parser builds its tree before anything can be measured (and frees it recursively):
  // a text with more tags than any page of ours is refused before it is parsed.
  if (static_cast<size_t>(std::count(html.begin(), html.end(), '<')) > limits.tags)
    return "too many tags";
  // Errors are not recorded: each record copies the stack of open elements.
  GumboOptions options = kGumboDefaultOptions;
  options.max_errors = 0;
  GumboOutput* parsed = gumbo_parse_with_options(&options, html.data(), html.size());
  if (!parsed) return "cannot be parsed";
  PageShape shape;
  std::vector<std::pair<const GumboNode*, size_t>> stack{{parsed->root, 1}};
  while (!stack.empty()) {
    auto [node, depth] = stack.back();
    stack.pop_back();
    if (node->type == GUMBO_NODE_ELEMENT || node->type == GUMBO_NODE_TEMPLATE) {
      ++shape.elements;
      shape.depth = std::max(shape.depth, depth);
      const GumboVector& children = node->v.element.children;
      for (unsigned i = 0; i < children.length; ++i)
        stack.emplace_back(static_cast<const GumboNode*>(children.data[i]), depth + 1);
    } else if (node->type == GUMBO_NODE_TEXT || node->type == GUMBO_NODE_CDATA) {
      shape.words += CountWords(node->v.text.text);
    }
  }
  gumbo_destroy_output(&options, parsed);
  if (out) *out = shape;
  if (shape.depth > limits.depth) return "nested too deep";
  if (shape.elements > limits.elements) return "too many elements";
  if (shape.words > limits.words) return "too much text";
  return {};
}

}  // namespace platform::web
