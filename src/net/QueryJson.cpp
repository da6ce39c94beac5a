/*
 * Cuts a query into name=value pieces and writes them, in order, as the members of one JSON
 * object. One cursor walks the text; only the first value may be measured by bracket depth,
 * because it can contain "&" and "=" itself. Rejected input throws, so a caller never receives a
 * half-built text.
 */
#include "net/QueryJson.h"

#include <nlohmann/json.hpp>
#include <set>

namespace game {

namespace {

// The replace handler turns invalid UTF-8 into U+FFFD; the library's default handler would throw
// its own exception type here instead of a QueryError.
std::string Quote(std::string_view text) {
  return nlohmann::json(std::string(text))
      .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// The index just past the JSON object or array that opens at `start`, skipping texts (and
// their escapes) so brackets inside them do not count.
size_t EndOfJsonValue(std::string_view text, size_t start) {
  int depth = 0;
  bool inText = false;
  for (size_t i = start; i < text.size(); ++i) {
    const char c = text[i];
    if (inText) {
      // Steps over the escaped character, so the quote in \" does not end the text.
      if (c == '\\')
        ++i;
      else if (c == '"')
        inText = false;
      continue;
    }
    if (c == '"') {
      inText = true;
    } else if (c == '{' || c == '[') {
      ++depth;
    } else if (c == '}' || c == ']') {
      // For {"a":[1]} the depth runs 1, 2, 1, 0 and the result is 9, one past the last brace.
      if (--depth == 0) return i + 1;
    }
  }
  throw QueryError("the first value of the query is not a complete JSON value");
}

}  // namespace

SplitUrl SplitAtQuery(std::string_view url) {
  const size_t mark = url.find('?');
  if (mark == std::string_view::npos) throw QueryError("the address has no query");
  return {std::string(url.substr(0, mark)), std::string(url.substr(mark + 1))};
}

std::string QueryToJson(std::string_view query) {
  std::string json = "{";
  std::set<std::string, std::less<>> names;
  size_t pos = 0;
  for (bool first = true;; first = false) {
    const size_t eq = query.find('=', pos);
    const size_t amp = query.find('&', pos);
    // The second test catches "b&c=1", where the "=" found belongs to a later piece. An empty
    // query or a trailing "&" also ends here, since no "=" is left.
    if (eq == std::string_view::npos || (amp != std::string_view::npos && amp < eq))
      throw QueryError("a piece of the query has no \"=\"");
    const std::string_view name = query.substr(pos, eq - pos);
    if (!names.emplace(name).second)
      throw QueryError("the query names \"" + std::string(name) + "\" twice");

    const size_t start = eq + 1;
    size_t end = 0;
    if (first && start < query.size() && (query[start] == '{' || query[start] == '[')) {
      end = EndOfJsonValue(query, start);
      if (end < query.size() && query[end] != '&')
        throw QueryError("text follows the first value of the query");
    } else {
      // With no further "&" the search gives npos, and min turns that into the end of the query.
      // In "t=5&Type=SignIn" the first value ends at 3, the cursor moves to 4, and the result is
      // {"t":5,"Type":"SignIn"}.
      end = std::min(query.find('&', start), query.size());
    }
    const std::string_view value = query.substr(start, end - start);

    if (!first) json += ',';
    json += Quote(name);
    json += ':';
    if (first)
      json += value;  // JSON already
    else
      json += Quote(value);

    if (end >= query.size()) break;
    pos = end + 1;
  }
  json += '}';
  return json;
}

}  // namespace game
