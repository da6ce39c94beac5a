// The shared part of the records' JSON glue: value conversions, text parsing and writing, and
// the envelope record.

#include <charconv>
#include <cmath>
#include <limits>

#include "data/records/JsonDepth.h"
#include "data/records/RecordFieldIo.h"
#include "platform/text/Decimal.h"

namespace game {

namespace {

// Turns JSON text into records and back, for the type-erased ReadFn and WriteFn that the templates
// in RecordJson.h supply. Reading goes from ParseJson, which yields a Json tree or throws
// RecordError, to the record's read function and the ReadValue overloads. Those check one value
// each and throw ValueError with an empty first field, as they don't know which member they serve.
// Writing fills a Json tree that DumpJson turns into text. Messages come out as "SaveRequest.data:
// problem", or "SaveRequest: empty text" when no member is given.
std::string ErrorText(std::string_view record, std::string_view member, std::string_view problem) {
  std::string text(record);
  if (!member.empty()) text += "." + std::string(member);
  text += ": ";
  text += problem;
  return text;
}

}  // namespace

// The three parts are kept beside the joined what() text, so a handler can use the member or the
// problem without taking the message apart.
RecordError::RecordError(std::string_view record, std::string_view member, std::string_view problem)
    : std::runtime_error(ErrorText(record, member, problem)),
      record_(record),
      member_(member),
      problem_(problem) {}

namespace records_detail {

namespace {

Json ParseJson(std::string_view text, std::string_view record) {
  if (text.empty()) throw RecordError(record, "", "empty text");
  // Runs on the raw text before Json::parse builds a tree; a null result means no objection.
  if (const char* problem = JsonShapeProblem(text))
    throw RecordError(record, "", std::string("not read: ") + problem);
  try {
    return Json::parse(text.begin(), text.end());
  } catch (const Json::exception& e) {
    // Not only syntax errors: a number beyond a double's range ("1e400") is an out_of_range.
    throw RecordError(record, "", std::string("not valid JSON (") + e.what() + ")");
  }
}

// The last argument matters: with the library's default strict handler, dump throws on a string
// that is not valid UTF-8.
std::string DumpJson(const Json& json) {
  return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Any JSON integer, or a number without a fraction, as a 64-bit integer.
int64_t ReadWholeNumber(const Json& v) {
  // is_number_integer() is also true for unsigned values, so these are excluded here and get their
  // own range check below.
  if (v.is_number_integer() && !v.is_number_unsigned()) return v.get<int64_t>();
  if (v.is_number_unsigned()) {
    auto u = v.get<uint64_t>();
    // The cast below would turn 9223372036854775808 (2^63) into a negative number, so it is
    // refused first.
    if (u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
      throw ValueError{"", "is out of range for a 64-bit integer"};
    return static_cast<int64_t>(u);
  }
  if (v.is_number_float()) {
    double d = v.get<double>();
    // 3.0 passes and becomes 3, while 3.5 is refused. A NaN is unequal to itself and stops here
    // too.
    if (std::trunc(d) != d)
      throw ValueError{"", "must be an integer, got a number with a fraction"};
    // 2^63 is exactly representable; anything at or beyond it does not fit.
    if (d < -9223372036854775808.0 || d >= 9223372036854775808.0)
      throw ValueError{"", "is out of range for a 64-bit integer"};
    return static_cast<int64_t>(d);
  }
  throw ValueError{"", "must be an integer, got " + KindOf(v)};
}

}  // namespace

std::string KindOf(const Json& value) {
  switch (value.type()) {
    case Json::value_t::null:
      return "null";
    case Json::value_t::boolean:
      return "a boolean";
    case Json::value_t::number_integer:
    // The library stores signed and unsigned integers as separate kinds, a difference of no use in
    // an error message.
    case Json::value_t::number_unsigned:
      return "an integer";
    case Json::value_t::number_float:
      return "a number";
    case Json::value_t::string:
      return "a string";
    case Json::value_t::array:
      return "an array";
    case Json::value_t::object:
      return "an object";
    default:
      return "an unsupported value";
  }
}

// out is written only on success, so a key that does not parse leaves the caller's value as it
// was.
bool ParseIntKey(std::string_view text, int32_t& out) {
  std::optional<int32_t> key = platform::ParseDecimal<int32_t>(text);
  if (key) out = *key;
  return key.has_value();
}

bool ParseFloatKey(std::string_view text, float& out) {
  std::optional<float> key = platform::ParseDecimal<float>(text);
  if (key) out = *key;
  return key.has_value();
}

// to_chars picks the shortest text that gives the same float back, which may be in exponent form:
// 0.5 becomes "0.5", but 1000000 becomes "1e+06".
std::string FloatKey(float value) {
  char buffer[32];
  auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, ptr);
}

// Reads at 64 bits first, so that 2147483648 is reported as out of range instead of wrapping when
// narrowed.
void ReadValue(const Json& v, int32_t& out) {
  int64_t wide = ReadWholeNumber(v);
  if (wide < std::numeric_limits<int32_t>::min() || wide > std::numeric_limits<int32_t>::max())
    throw ValueError{"", "is out of range for a 32-bit integer"};
  out = static_cast<int32_t>(wide);
}

void ReadValue(const Json& v, int64_t& out) {
  out = ReadWholeNumber(v);
}

void ReadValue(const Json& v, float& out) {
  if (!v.is_number()) throw ValueError{"", "must be a number, got " + KindOf(v)};
  double d = v.get<double>();
  // 1e39 fits a double but not a float, and converting it would be undefined behaviour.
  if (std::fabs(d) > std::numeric_limits<float>::max())
    throw ValueError{"", "is out of range for a float"};
  out = static_cast<float>(d);
}

void ReadValue(const Json& v, bool& out) {
  if (!v.is_boolean()) throw ValueError{"", "must be a boolean, got " + KindOf(v)};
  out = v.get<bool>();
}

void ReadValue(const Json& v, std::string& out) {
  if (!v.is_string()) throw ValueError{"", "must be a string, got " + KindOf(v)};
  out = v.get<std::string>();
}

// Goes through the integer types, not double, so large ids keep all their digits; a double is
// exact only up to 2^53.
void ReadNumberAsText(const Json& v, std::string& out) {
  if (v.is_number_unsigned())
    out = std::to_string(v.get<uint64_t>());
  else if (v.is_number_integer())
    out = std::to_string(v.get<int64_t>());
  else
    throw ValueError{"", "must be an integer, got " + KindOf(v)};
}

void ReadTextOrNumber(const Json& v, std::string& out) {
  if (v.is_string())
    out = v.get<std::string>();
  else if (v.is_number_integer())
    ReadNumberAsText(v, out);
  else
    throw ValueError{"", "must be a string or an integer, got " + KindOf(v)};
}

void WriteValue(float v, Json& out) {
  // The float's shortest text, read back as a double, so 0.46f is not written as
  // 0.46000000834465027.
  char buffer[32];
  auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
  out = platform::ParseDecimal<double>(std::string_view(buffer, static_cast<size_t>(ptr - buffer)))
            .value_or(static_cast<double>(v));
}

// Tries the signed type first, then the unsigned one for values from 2^63 up. Text that neither
// accepts is written as a JSON string, so nothing is lost.
void WriteNumberText(const std::string& text, Json& out) {
  if (std::optional<int64_t> signedValue = platform::ParseDecimal<int64_t>(text))
    out = *signedValue;
  else if (std::optional<uint64_t> unsignedValue = platform::ParseDecimal<uint64_t>(text))
    out = *unsignedValue;
  else
    out = text;
}

void ParseText(std::string_view text, std::string_view record, ReadFn read, void* out) {
  read(ParseJson(text, record), out);
}

bool ParseDataMember(std::string_view replyText, std::string_view record, ReadFn read, void* out) {
  Json reply = ParseJson(replyText, record);
  if (!reply.is_object())
    throw RecordError(record, "", "the reply must be a JSON object, got " + KindOf(reply));
  auto data = reply.find("data");
  // Returns before read is called, so out stays untouched when there is no data.
  if (data == reply.end() || data->is_null()) return false;
  read(*data, out);
  return true;
}

std::string DumpText(WriteFn write, const void* record) {
  Json json;
  write(record, json);
  return DumpJson(json);
}

std::string DumpDataReplyText(std::string_view code, std::string_view msg, WriteFn write,
                              const void* record) {
  Json reply = Json::object();
  reply["code"] = code;
  reply["msg"] = msg;
  // Indexing creates "data" as null and write fills it in place. It comes last because an
  // ordered_json keeps its members in a vector, and adding another one could invalidate this
  // reference.
  write(record, reply["data"]);
  return DumpJson(reply);
}

}  // namespace records_detail

IDLEFARM_DEFINE_JSON_RECORD(S2CData)

}  // namespace game
