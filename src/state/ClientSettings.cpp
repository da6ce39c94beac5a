/*
 * Answers setting lookups from two layers: a JSON object read from a file, and text overrides that
 * win over it. Get builds the single instance and reads the default file on first use, while
 * LoadFrom later swaps the file layer alone. Int and Bool go through String, so a JSON value and
 * its text form are read alike; Section merges both layers into one object.
 */
#include "state/ClientSettings.h"

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "core/ProcessState.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/text/Decimal.h"

#ifndef IDLEFARM_SOURCE_CONFIG
// The build may define this directory; the fallback is relative to the working directory.
#define IDLEFARM_SOURCE_CONFIG "config"
#endif

namespace game {

namespace {
// Put back by the process reset (tests).
const ProcessStateEntry kProcessReset([] { ClientSettings::ClearOverrides(); });
}  // namespace

// Defined here so that the header gets by with the forward declaration of the JSON type.
struct ClientSettings::Values {
  nlohmann::json file = nlohmann::json::object();
  std::map<std::string, std::string> overrides;
};

ClientSettings::ClientSettings() : values_(std::make_unique<Values>()) {}
// Defaulted here, where Values is complete; the unique_ptr could not delete it from the header.
ClientSettings::~ClientSettings() = default;

std::string ClientSettings::DefaultFile() {
  // A variable that is set but empty counts as unset.
  if (const char* env = std::getenv("IDLEFARM_CONFIG"); env && *env) return env;
  return std::string(IDLEFARM_SOURCE_CONFIG) + "/client.json";
}

ClientSettings& ClientSettings::Get() {
  // The instance is never deleted, so settings can still be read while static objects are being
  // destroyed at exit.
  static ClientSettings* settings = [] {
    auto* s = new ClientSettings();
    std::string file = DefaultFile();
    std::string text;
    if (platform::ReadFileText(file, text)) {
      // With exceptions switched off, broken JSON yields a discarded value; that is not an object,
      // so the empty object stays in place.
      auto j = nlohmann::json::parse(text, nullptr, false);
      if (j.is_object()) s->values_->file = std::move(j);
    }
    if (s->values_->file.empty())
      platform::Debug::LogError("client settings could not be read from " + file);
    s->file_ = file;
    return s;
  }();
  return *settings;
}

bool ClientSettings::LoadFrom(const std::string& file) {
  std::string text;
  auto& s = Get();
  if (!platform::ReadFileText(file, text)) {
    platform::Debug::LogError("client settings could not be read from " + file);
    return false;
  }
  auto j = nlohmann::json::parse(text, nullptr, false);
  if (!j.is_object()) {
    platform::Debug::LogError("client settings file is not a JSON object: " + file);
    return false;
  }
  s.values_->file = std::move(j);
  s.file_ = file;
  return true;
}

void ClientSettings::Set(const std::string& key, const std::string& value) {
  Get().values_->overrides[key] = value;
}

void ClientSettings::ClearOverrides() {
  Get().values_->overrides.clear();
}

bool ClientSettings::Has(const std::string& key) const {
  // An override set to an empty string still counts as present.
  return values_->overrides.count(key) || values_->file.contains(key);
}

std::string ClientSettings::String(const std::string& key, const std::string& def) const {
  // An empty override is returned as it is; def is only for a key found in neither layer.
  if (auto it = values_->overrides.find(key); it != values_->overrides.end()) return it->second;
  auto it = values_->file.find(key);
  if (it == values_->file.end()) return def;
  if (it->is_string()) return it->get<std::string>();
  // Other types come back as their JSON text: the number 28 as "28", the boolean true as "true".
  return it->dump();
}

nlohmann::json ClientSettings::Section(const std::string& key) const {
  nlohmann::json section = nlohmann::json::object();
  if (auto it = values_->file.find(key); it != values_->file.end() && it->is_object())
    section = *it;
  const std::string prefix = key + ".";
  for (const auto& [name, value] : values_->overrides) {
    // Tests the start of the name only. The dot in the prefix keeps "hostname.x" out of the
    // section "host".
    if (name.rfind(prefix, 0) != 0) continue;
    auto parsed = nlohmann::json::parse(value, nullptr, false);
    // Text that does not parse is kept as a string: 28 becomes a number, while abc stays "abc".
    section[name.substr(prefix.size())] = parsed.is_discarded() ? nlohmann::json(value) : parsed;
  }
  return section;
}

int ClientSettings::Int(const std::string& key, int def) const {
  const std::string text = String(key);
  // A missing setting and an empty one both give def without a log entry.
  if (text.empty()) return def;
  if (std::optional<int> n = platform::ParseDecimal<int>(text)) return *n;
  platform::Debug::LogError("client setting " + key + " is not a whole number: \"" + text + "\"");
  return def;
}

// The match is exact, so "True" or "yes" gives def.
bool ClientSettings::Bool(const std::string& key, bool def) const {
  std::string s = String(key);
  if (s == "true" || s == "1") return true;
  if (s == "false" || s == "0") return false;
  return def;
}

}  // namespace game
