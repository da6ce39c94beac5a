/*
 * Turns key=value text into a map of raw strings and converts them when asked. The constructor and
 * ReInit both cut their input into lines and pass each to ParseLine, which fills the map. The
 * typed getters go through Get and fall back to the caller's default when a value is missing or
 * empty.
 */
#include "data/IniConfigTool.h"

#include <fstream>

#include "platform/engine/Log.h"
#include "platform/text/Decimal.h"

namespace game {

IniConfigTool::IniConfigTool(const std::string& filePath) {
  std::ifstream in(filePath);
  if (!in) return;
  std::string line;
  int counter = 0;
  while (std::getline(in, line)) {
    // getline removes just the line feed, so a file with "\r\n" breaks would otherwise leave a
    // carriage return on its values.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    ParseLine(line, counter);
  }
}

void IniConfigTool::ReInit(const std::string& content) {
  int counter = 0;
  size_t start = 0;
  // For "a=1\r\nb=2" the first break is at 3, so the next part starts at 5 and, with no further
  // break, is the last.
  while (start <= content.size()) {
    size_t end = content.find("\r\n", start);
    std::string part =
        content.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (!part.empty()) ParseLine(part, counter);
    if (end == std::string::npos) break;
    start = end + 2;
  }
}

void IniConfigTool::ParseLine(const std::string& line, int& counter) {
  auto eq = line.find('=');
  if (line.empty() || line[0] == '#' || eq == std::string::npos) {
    values_["#" + std::to_string(counter++)] = line;
    return;
  }
  std::string key = line.substr(0, eq);
  // The first line with a key wins; a later one is logged and dropped.
  if (values_.count(key)) {
    platform::Debug::Log("已包含key:" + key);
    return;
  }
  // The split is at the first equals sign, so "a=b=c" gives key "a" and value "b=c".
  values_[key] = line.substr(eq + 1);
}

std::optional<std::string> IniConfigTool::Get(const std::string& key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

bool IniConfigTool::GetBool(const std::string& key, bool def) const {
  auto v = Get(key);
  if (!v || v->empty()) return def;
  if (*v == "true" || *v == "True") return true;
  if (*v == "false" || *v == "False") return false;
  // Other spellings, such as "1" or "TRUE", end here and give the default.
  platform::Debug::LogError("cannot read \"" + *v + "\" of " + key + " as true or false");
  return def;
}

int IniConfigTool::GetInt(const std::string& key, int def) const {
  auto v = Get(key);
  if (!v || v->empty()) return def;
  if (std::optional<int> n = platform::ParseDecimal<int>(*v)) return *n;
  platform::Debug::LogError("cannot read \"" + *v + "\" of " + key + " as a whole number");
  return def;
}

std::string IniConfigTool::GetString(const std::string& key, const std::string& def) const {
  auto v = Get(key);
  return v && !v->empty() ? *v : def;
}

}  // namespace game
