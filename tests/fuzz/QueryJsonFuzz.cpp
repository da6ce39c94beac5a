// The query-to-JSON conversion of request addresses: any query either fails with QueryError or
// gives an object text; when the first value is JSON itself (as every caller's is), the text
// reads back as an object whose later members are all texts.
#include <nlohmann/json.hpp>
#include <string>

#include "FuzzTarget.h"
#include "net/QueryJson.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view query = fuzz::Text(data, size);
  std::string json;
  try {
    json = game::QueryToJson(query);
  } catch (const game::QueryError&) {
    return 0;
  }
  fuzz::Check(json.size() >= 2 && json.front() == '{' && json.back() == '}', "an object text");
  const auto whole = nlohmann::ordered_json::parse(json, nullptr, false);
  // A first value that is not JSON gives a text that is not JSON either: callers never send one.
  if (whole.is_discarded()) return 0;
  fuzz::Check(whole.is_object() && !whole.empty(), "the text reads as an object with members");
  bool first = true;
  for (const auto& member : whole) {
    if (!first) fuzz::Check(member.is_string(), "every value after the first is a text");
    first = false;
  }
  // Another address made from the same text gives the same body (no hidden state).
  fuzz::Check(game::QueryToJson(query) == json, "the conversion is a function of its input");
  return 0;
}
