// The client's settings: server addresses, keys, ids and the other values a build is made
// with. They live in config/client.json (the file named by IDLEFARM_CONFIG, else the
// project's own), and a command-line flag may override any of them.
#pragma once

#include <map>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace game {

class ClientSettings {
 public:
  // The settings in use; read from the file on first use.
  static ClientSettings& Get();
  // Reads another settings file in place of the current one; false (and a logged error) when
  // it cannot be read or is not a JSON object, in which case the old values stay.
  static bool LoadFrom(const std::string& file);
  // Overrides one value (command-line flags); it survives a later LoadFrom.
  static void Set(const std::string& key, const std::string& value);
  static void ClearOverrides();
  // The default file: IDLEFARM_CONFIG, else config/client.json of the project.
  static std::string DefaultFile();

  std::string String(const std::string& key, const std::string& def = {}) const;
  int Int(const std::string& key, int def = 0) const;
  bool Bool(const std::string& key, bool def = false) const;
  bool Has(const std::string& key) const;
  // A settings object ("host"), with the overrides of "<key>.<member>" laid over its members
  // (an override that reads as JSON keeps its type: "host.sdkLevel=28" is a number).
  nlohmann::json Section(const std::string& key) const;
  const std::string& file() const { return file_; }

  ~ClientSettings();

 private:
  ClientSettings();
  struct Values;
  std::unique_ptr<Values> values_;
  std::string file_;
};

}  // namespace game
