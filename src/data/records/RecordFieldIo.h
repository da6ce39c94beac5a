// Internal to the records library; include it only from this folder's .cpp files (it brings
// in the whole JSON library). Each record is described once, by a `Fields(io, record)`
// overload that names its members in order; the same description drives reading
// (MemberReader) and writing (MemberWriter).
#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "data/records/RecordJson.h"
#include "data/records/S2CData.h"
#include "data/records/TextMap.h"

namespace game::records_detail {

using Json = nlohmann::ordered_json;

// What is wrong below a member: the path from the member down ("[0].growTime", empty for
// the member itself) and the problem.
struct ValueError {
  std::string path;
  std::string problem;
};

// "a string", "an integer", … for messages.
std::string KindOf(const Json& value);

// Map keys: decimal integers, and floats in their shortest decimal text ("0.2", "1").
bool ParseIntKey(std::string_view text, int32_t& out);
bool ParseFloatKey(std::string_view text, float& out);
std::string FloatKey(float value);

template <class T>
concept JsonRecord = requires(const Json& json, T& record) {
  FromJson(json, record);
};

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

// ---- Reading values (declared before the templates use one another) -----------------------

void ReadValue(const Json& v, int32_t& out);
void ReadValue(const Json& v, int64_t& out);
void ReadValue(const Json& v, float& out);
void ReadValue(const Json& v, bool& out);
void ReadValue(const Json& v, std::string& out);
// A text field that travels as a JSON integer.
void ReadNumberAsText(const Json& v, std::string& out);
// A text field that may also arrive as a JSON integer.
void ReadTextOrNumber(const Json& v, std::string& out);
template <JsonRecord R>
void ReadValue(const Json& v, R& out);
template <class V>
void ReadValue(const Json& v, std::optional<V>& out);
template <class V>
void ReadValue(const Json& v, std::vector<V>& out);
template <class V>
void ReadValue(const Json& v, std::list<V>& out);
template <class V>
void ReadValue(const Json& v, TextMap<V>& out);
template <class V>
void ReadValue(const Json& v, std::map<int32_t, V>& out);
template <class V>
void ReadValue(const Json& v, std::map<float, V>& out);

template <JsonRecord R>
void ReadValue(const Json& v, R& out) {
  try {
    FromJson(v, out);
  } catch (const RecordError& e) {
    throw ValueError{e.member().empty() ? "" : "." + e.member(), e.problem()};
  }
}

template <class V>
void ReadValue(const Json& v, std::optional<V>& out) {
  if (v.is_null()) {
    out.reset();
    return;
  }
  V value{};
  ReadValue(v, value);
  out = std::move(value);
}

template <class Seq>
void ReadSequence(const Json& v, Seq& out) {
  if (!v.is_array()) throw ValueError{"", "must be an array, got " + KindOf(v)};
  Seq items;
  for (size_t i = 0; i < v.size(); ++i) {
    typename Seq::value_type item{};
    try {
      ReadValue(v[i], item);
    } catch (ValueError& e) {
      e.path = "[" + std::to_string(i) + "]" + e.path;
      throw;
    }
    items.push_back(std::move(item));
  }
  out = std::move(items);
}
template <class V>
void ReadValue(const Json& v, std::vector<V>& out) {
  ReadSequence(v, out);
}
template <class V>
void ReadValue(const Json& v, std::list<V>& out) {
  ReadSequence(v, out);
}

// Reads an object into a map, in member order; null values are left out like absent members.
template <class Map, class ParseKey>
void ReadMap(const Json& v, Map& out, ParseKey parseKey) {
  if (!v.is_object()) throw ValueError{"", "must be an object, got " + KindOf(v)};
  Map entries;
  for (const auto& [key, value] : v.items()) {
    std::string where = "[\"" + key + "\"]";
    typename Map::key_type parsed{};
    if (!parseKey(key, parsed)) throw ValueError{where, "key is not a decimal number"};
    if (value.is_null()) continue;
    try {
      ReadValue(value, entries[parsed]);
    } catch (ValueError& e) {
      e.path = where + e.path;
      throw;
    }
  }
  out = std::move(entries);
}

template <class V>
void ReadValue(const Json& v, TextMap<V>& out) {
  if (!v.is_object()) throw ValueError{"", "must be an object, got " + KindOf(v)};
  TextMap<V> entries;
  for (const auto& [key, value] : v.items()) {
    if (value.is_null()) continue;
    try {
      ReadValue(value, entries[key]);
    } catch (ValueError& e) {
      e.path = "[\"" + key + "\"]" + e.path;
      throw;
    }
  }
  out = std::move(entries);
}
template <class V>
void ReadValue(const Json& v, std::map<int32_t, V>& out) {
  ReadMap(v, out, ParseIntKey);
}
template <class V>
void ReadValue(const Json& v, std::map<float, V>& out) {
  ReadMap(v, out, ParseFloatKey);
}

// ---- Writing values ---------------------------------------------------------------------------

inline void WriteValue(int32_t v, Json& out) {
  out = v;
}
inline void WriteValue(int64_t v, Json& out) {
  out = v;
}
inline void WriteValue(bool v, Json& out) {
  out = v;
}
inline void WriteValue(const std::string& v, Json& out) {
  out = v;
}
// As the shortest decimal that reads back as the same float (0.46f is written 0.46).
void WriteValue(float v, Json& out);
// A decimal integer text as a JSON number; any other text as a JSON string.
void WriteNumberText(const std::string& text, Json& out);
template <JsonRecord R>
void WriteValue(const R& record, Json& out);
template <class V>
void WriteValue(const std::optional<V>& v, Json& out);
template <class V>
void WriteValue(const std::vector<V>& v, Json& out);
template <class V>
void WriteValue(const std::list<V>& v, Json& out);
template <class V>
void WriteValue(const TextMap<V>& v, Json& out);
template <class V>
void WriteValue(const std::map<int32_t, V>& v, Json& out);
template <class V>
void WriteValue(const std::map<float, V>& v, Json& out);

template <JsonRecord R>
void WriteValue(const R& record, Json& out) {
  ToJson(record, out);
}
template <class V>
void WriteValue(const std::optional<V>& v, Json& out) {
  if (v)
    WriteValue(*v, out);
  else
    out = nullptr;
}
template <class Seq>
void WriteSequence(const Seq& v, Json& out) {
  out = Json::array();
  for (const auto& item : v) {
    Json element;
    WriteValue(item, element);
    out.push_back(std::move(element));
  }
}
template <class V>
void WriteValue(const std::vector<V>& v, Json& out) {
  WriteSequence(v, out);
}
template <class V>
void WriteValue(const std::list<V>& v, Json& out) {
  WriteSequence(v, out);
}
template <class V>
void WriteValue(const TextMap<V>& v, Json& out) {
  out = Json::object();
  for (const auto& [key, value] : v) WriteValue(value, out[key]);
}
template <class V>
void WriteValue(const std::map<int32_t, V>& v, Json& out) {
  out = Json::object();
  for (const auto& [key, value] : v) WriteValue(value, out[std::to_string(key)]);
}
template <class V>
void WriteValue(const std::map<float, V>& v, Json& out) {
  out = Json::object();
  for (const auto& [key, value] : v) WriteValue(value, out[FloatKey(key)]);
}

// ---- Members --------------------------------------------------------------------------------

// Reads named members of one JSON object into fields. Missing and null members are skipped,
// so the field keeps its default.
class MemberReader {
 public:
  MemberReader(const Json& object, std::string_view record) : object_(object), record_(record) {}

  template <class V>
  void operator()(const char* name, V& field) {
    if (const Json* v = Find(name)) Guard(name, [&] { ReadValue(*v, field); });
  }
  void NumberText(const char* name, std::string& field) {
    if (const Json* v = Find(name)) Guard(name, [&] { ReadNumberAsText(*v, field); });
  }
  void TextOrNumber(const char* name, std::string& field) {
    if (const Json* v = Find(name)) Guard(name, [&] { ReadTextOrNumber(*v, field); });
  }

 private:
  const Json* Find(const char* name) const {
    auto it = object_.find(name);
    return it == object_.end() || it->is_null() ? nullptr : &*it;
  }
  template <class Read>
  void Guard(const char* name, Read&& read) const {
    try {
      read();
    } catch (const ValueError& e) {
      throw RecordError(record_, name + e.path, e.problem);
    }
  }

  const Json& object_;
  std::string_view record_;
};

// Writes fields as members of one JSON object, in the order they are named. An optional
// field that is not set is left out.
class MemberWriter {
 public:
  explicit MemberWriter(Json& object) : object_(object) {}

  template <class V>
  void operator()(const char* name, const V& field) {
    if constexpr (IsOptional<V>::value)
      if (!field) return;
    WriteValue(field, object_[name]);
  }
  void NumberText(const char* name, const std::string& field) {
    WriteNumberText(field, object_[name]);
  }
  void TextOrNumber(const char* name, const std::string& field) {
    WriteValue(field, object_[name]);
  }

 private:
  Json& object_;
};

// ---- Records ----------------------------------------------------------------------------------

// Selects a `Fields` overload for a record whether it is being read (T) or written (const T).
template <class R, class T>
concept Is = std::same_as<std::remove_const_t<R>, T>;

// The base part of a record, const when the record is.
template <class Base, class R>
auto& AsBase(R& record) {
  if constexpr (std::is_const_v<R>)
    return static_cast<const Base&>(record);
  else
    return static_cast<Base&>(record);
}

template <class Io, Is<S2CData> R>
void Fields(Io& io, R& r) {
  io.TextOrNumber("code", r.code);
  io("msg", r.msg);
}

// Reads into a fresh record and moves it into `out` only when every member read, so a
// failed read leaves `out` as it was.
template <class R>
void ReadRecord(const Json& json, R& out) {
  std::string_view name = RecordName(std::type_identity<R>{});
  if (!json.is_object()) throw RecordError(name, "", "must be a JSON object, got " + KindOf(json));
  R fresh{};
  MemberReader reader(json, name);
  Fields(reader, fresh);
  out = std::move(fresh);
}

template <class R>
void WriteRecord(const R& record, Json& out) {
  out = Json::object();
  MemberWriter writer(out);
  Fields(writer, record);
}

}  // namespace game::records_detail

// Defines the functions IDLEFARM_JSON_RECORD declared, from the record's `Fields`.
#define IDLEFARM_DEFINE_JSON_RECORD(T)                             \
  void FromJson(const nlohmann::ordered_json& json, T& out) {      \
    records_detail::ReadRecord(json, out);                         \
  }                                                                \
  void FromJson(const nlohmann::json& json, T& out) {              \
    records_detail::ReadRecord(nlohmann::ordered_json(json), out); \
  }                                                                \
  nlohmann::ordered_json ToJson(const T& record) {                 \
    nlohmann::ordered_json out;                                    \
    records_detail::WriteRecord(record, out);                      \
    return out;                                                    \
  }                                                                \
  void ToJson(const T& record, nlohmann::ordered_json& out) {      \
    records_detail::WriteRecord(record, out);                      \
  }

// Names a member after its field, so the JSON name and the field name cannot drift apart.
#define IDLEFARM_MEMBER(field) io(#field, r.field)
