// JSON reading and writing of the plain records, shared by the game and the game server.
// Each record header declares its functions with IDLEFARM_JSON_RECORD; the JSON library
// itself stays out of the headers (its glue lives in a few .cpp files of this folder).
//
// Reading (FromJson, ParseRecord): member names are the field names; a member that is
// missing or null keeps the field's default; members the record lacks are ignored; a member
// of the wrong type throws RecordError naming the record and the member. A failed read leaves
// the target record unchanged.
// Writing (ToJson, DumpRecord): every field in declaration order (base fields first), optional
// fields only when set; maps keyed by numbers become objects keyed by the decimal text.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "data/records/RecordError.h"

// Declares, for record type T:
//   RecordName(std::type_identity<T>) — the record's name, used in error messages;
//   FromJson(json or ordered_json, T&) — reads a JSON object (an ordered_json keeps the
//                                         members' order for the maps that care);
//   ToJson(const T&) / ToJson(const T&, ordered_json&) — writes it.
#define IDLEFARM_JSON_RECORD(T)                                  \
  constexpr std::string_view RecordName(std::type_identity<T>) { \
    return #T;                                                   \
  }                                                              \
  void FromJson(const nlohmann::ordered_json& json, T& out);     \
  void FromJson(const nlohmann::json& json, T& out);             \
  nlohmann::ordered_json ToJson(const T& record);                \
  void ToJson(const T& record, nlohmann::ordered_json& out)

namespace game {

namespace records_detail {

using ReadFn = void (*)(const nlohmann::ordered_json&, void*);
using WriteFn = void (*)(const void*, nlohmann::ordered_json&);

template <class T>
void ReadInto(const nlohmann::ordered_json& json, void* out) {
  FromJson(json, *static_cast<T*>(out));
}
template <class T>
void WriteFrom(const void* record, nlohmann::ordered_json& out) {
  ToJson(*static_cast<const T*>(record), out);
}

void ParseText(std::string_view text, std::string_view record, ReadFn read, void* out);
bool ParseDataMember(std::string_view replyText, std::string_view record, ReadFn read, void* out);
std::string DumpText(WriteFn write, const void* record);
std::string DumpDataReplyText(std::string_view code, std::string_view msg, WriteFn write,
                              const void* record);

}  // namespace records_detail

// Reads a record from JSON text (for a "whole" reply: the complete reply text). Throws
// RecordError when the text is empty, not JSON, not an object, or has a member of the wrong
// type.
template <class T>
T ParseRecord(std::string_view text) {
  T out{};
  records_detail::ParseText(text, RecordName(std::type_identity<T>{}), &records_detail::ReadInto<T>,
                            &out);
  return out;
}

// Reads a "data" reply: the record is the reply's "data" member (its own "msg", where it has
// one, is the one inside "data"). None when the reply has no "data" member or it is null;
// throws RecordError as ParseRecord does.
template <class T>
std::optional<T> ParseReplyData(std::string_view replyText) {
  T out{};
  if (!records_detail::ParseDataMember(replyText, RecordName(std::type_identity<T>{}),
                                       &records_detail::ReadInto<T>, &out))
    return std::nullopt;
  return out;
}

// The record as compact JSON text (UTF-8, not escaped to ASCII). Text that is not valid UTF-8
// is written with U+FFFD in place of the bad bytes rather than failing.
template <class T>
std::string DumpRecord(const T& record) {
  return records_detail::DumpText(&records_detail::WriteFrom<T>, &record);
}

// A "data" reply: {"code":code,"msg":msg,"data":<record>}. The record's own S2CData members
// are written inside "data" as well (a configuration's update text is its inner "msg").
template <class T>
std::string DumpDataReply(const T& data, std::string_view code = "0", std::string_view msg = "") {
  return records_detail::DumpDataReplyText(code, msg, &records_detail::WriteFrom<T>, &data);
}

}  // namespace game
