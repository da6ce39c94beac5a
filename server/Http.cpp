/*
 * Decodes percent-encoded paths and queries and looks up request headers. One decoder serves both,
 * differing only in whether "+" means a space, and a malformed escape stays as text instead of
 * failing.
 */
#include "server/Http.h"

#include <strings.h>

namespace server {
namespace {

int HexDigit(char ch) {
  if (ch >= '0' && ch <= '9') return ch - '0';
  if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
  if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
  return -1;
}

std::string Decode(std::string_view text, bool plusIsSpace) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char ch = text[i];
    int hi = 0, lo = 0;
    // An escape needs two hex digits: "%41" becomes "A", while "%4" and "%zz" are copied
    // unchanged.
    if (ch == '+' && plusIsSpace) {
      out += ' ';
    } else if (ch == '%' && i + 2 < text.size() && (hi = HexDigit(text[i + 1])) >= 0 &&
               (lo = HexDigit(text[i + 2])) >= 0) {
      out += static_cast<char>(hi * 16 + lo);
      i += 2;
    } else {
      out += ch;
    }
  }
  return out;
}

std::string QueryDecode(std::string_view text) {
  return Decode(text, true);
}

}  // namespace

std::string DecodePath(std::string_view path) {
  return Decode(path, false);
}

const std::string* HttpRequest::Header(std::string_view name) const {
  // Names match without regard to case. The first of repeated headers wins.
  for (const auto& [key, value] : headers)
    if (key.size() == name.size() && strncasecmp(key.data(), name.data(), name.size()) == 0)
      return &value;
  return nullptr;
}

std::vector<std::pair<std::string, std::string>> ParseQuery(std::string_view query) {
  std::vector<std::pair<std::string, std::string>> out;
  size_t pos = 0;
  while (pos < query.size()) {
    size_t end = query.find('&', pos);
    if (end == std::string_view::npos) end = query.size();
    std::string_view piece = query.substr(pos, end - pos);
    if (!piece.empty()) {
      // Splits at the first "=" and decodes afterwards, so "a=b%26c=d" gives "a" and "b&c=d". A
      // piece without "=" gets an empty value.
      size_t eq = piece.find('=');
      if (eq == std::string_view::npos)
        out.emplace_back(QueryDecode(piece), "");
      else
        out.emplace_back(QueryDecode(piece.substr(0, eq)), QueryDecode(piece.substr(eq + 1)));
    }
    pos = end + 1;
  }
  return out;
}

}  // namespace server
