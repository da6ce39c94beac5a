// A small "key=value" text file reader. Comment lines ("#…"), empty lines and lines without
// "=" are kept under the keys "#0", "#1", … so a file can be written back as it was.
#pragma once

#include <map>
#include <optional>
#include <string>

namespace game {

class IniConfigTool {
 public:
  IniConfigTool() = default;
  // Reads the file when it exists.
  explicit IniConfigTool(const std::string& filePath);
  // Parses a text, lines split at "\r\n" (empty parts dropped).
  void ReInit(const std::string& content);

  std::optional<std::string> Get(const std::string& key) const;
  bool GetBool(const std::string& key, bool def) const;
  int GetInt(const std::string& key, int def) const;
  std::string GetString(const std::string& key, const std::string& def) const;
  void Set(const std::string& key, const std::string& value) { values_[key] = value; }
  size_t Count() const { return values_.size(); }

 private:
  void ParseLine(const std::string& line, int& counter);
  std::map<std::string, std::string> values_;
};

}  // namespace game
