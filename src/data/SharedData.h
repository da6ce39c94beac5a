// Small shared data types: the empty bases of list-item records and of the login record
// builder, a 3-vector of doubles, and the JSON wrappers for bare lists and maps.
#pragma once

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace game {

struct DataBase {
  virtual ~DataBase() = default;
};
struct JsonDic {
  virtual ~JsonDic() = default;
};
struct JSVector3 {
  double x = 0, y = 0, z = 0;
};

// {"UserID", "TokenID", "GameTime" = now in Unix seconds as text}.
nlohmann::ordered_json SaveJson(const std::string& userId, const std::string& tokenId, int64_t now);

// JSON for bare lists ({"target": [...]}) and maps ({"keys": [...], "values": [...]}).
struct SerializeToJson {
  template <class T>
  static std::string ListToJson(const std::vector<T>& list) {
    return nlohmann::json{{"target", list}}.dump();
  }
  template <class T>
  static std::vector<T> ListFromJson(const std::string& text) {
    auto j = nlohmann::json::parse(text);
    return j.at("target").get<std::vector<T>>();
  }
  template <class K, class V>
  static std::string DicToJson(const std::map<K, V>& map) {
    nlohmann::json keys = nlohmann::json::array(), values = nlohmann::json::array();
    for (auto& [k, v] : map) {
      keys.push_back(k);
      values.push_back(v);
    }
    return nlohmann::json{{"keys", keys}, {"values", values}}.dump();
  }
  // Rebuilt from the first min(keys, values) pairs.
  template <class K, class V>
  static std::map<K, V> DicFromJson(const std::string& text) {
    auto j = nlohmann::json::parse(text);
    const auto& keys = j.at("keys");
    const auto& values = j.at("values");
    std::map<K, V> out;
    for (size_t i = 0; i < std::min(keys.size(), values.size()); ++i)
      out.emplace(keys[i].get<K>(), values[i].get<V>());
    return out;
  }
};

}  // namespace game
