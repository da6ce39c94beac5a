// How a query-style server address becomes the JSON text of a request body:
//   "base/Game/Share?verifyinfo={...}&Type=SignIn"  ->  {"verifyinfo":{...},"Type":"SignIn"}
// The first value is JSON already (the verifyinfo object, a login record, a time stamp) and is
// copied unchanged; every further value is a text and is written as a JSON string.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace game {

// A query the body cannot be made from: no "?", a piece without "=", a repeated name, a
// first value that opens a JSON object or array and does not close it.
class QueryError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

struct SplitUrl {
  std::string address;  // the text before the first "?"
  std::string query;    // everything after it
};

// Throws QueryError when there is no "?".
SplitUrl SplitAtQuery(std::string_view url);

// The JSON text of the query's members, in their order. Each piece is cut at its first "=",
// so a value keeps any "=" of its own; a first value that starts a JSON object or array runs
// to its matching end, so "&", "=" and "?" inside its texts (a nickname) stay in it.
std::string QueryToJson(std::string_view query);

}  // namespace game
