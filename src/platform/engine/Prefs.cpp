#include "platform/engine/Prefs.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"

namespace platform {

bool WriteFileAtomic(const std::string& file, const std::string& text,
                     const std::function<bool()>& beforeRename) {
  std::error_code ec;
  auto parent = std::filesystem::path(file).parent_path();
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  std::string tmp = file + ".tmp";
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  const char* p = text.data();
  size_t left = text.size();
  bool ok = true;
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      ok = false;
      break;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  ok = ok && ::fsync(fd) == 0;
  ok = (::close(fd) == 0) && ok;
  if (ok && beforeRename && !beforeRename()) return false;  // left as a crash would leave it
  if (!ok || std::rename(tmp.c_str(), file.c_str()) != 0) {
    std::remove(tmp.c_str());
    return false;
  }
  return true;
}

PrefsStore::PrefsStore(std::string folder) {
  if (folder.empty()) folder = Application::persistentDataPath();
  file_ = folder + "/prefs.json";
  Load();
}

void PrefsStore::Load() {
  std::string text;
  if (!ReadFileText(file_, text)) return;
  auto j = nlohmann::json::parse(text, nullptr, false);
  if (!j.is_object()) {
    Debug::LogError("preferences file is damaged and was ignored: " + file_);
    return;
  }
  for (auto& [k, v] : j.items()) {
    if (v.is_number_integer())
      values_[k] = v.get<int>();
    else if (v.is_number())
      values_[k] = v.get<float>();
    else if (v.is_string())
      values_[k] = v.get<std::string>();
  }
}

int PrefsStore::GetInt(const std::string& key, int def) const {
  auto it = values_.find(key);
  return it != values_.end() && std::holds_alternative<int>(it->second) ? std::get<int>(it->second)
                                                                        : def;
}

float PrefsStore::GetFloat(const std::string& key, float def) const {
  auto it = values_.find(key);
  return it != values_.end() && std::holds_alternative<float>(it->second)
             ? std::get<float>(it->second)
             : def;
}

std::string PrefsStore::GetString(const std::string& key, const std::string& def) const {
  auto it = values_.find(key);
  return it != values_.end() && std::holds_alternative<std::string>(it->second)
             ? std::get<std::string>(it->second)
             : def;
}

void PrefsStore::SetInt(const std::string& key, int v) {
  values_[key] = v;
  dirty_ = true;
}
void PrefsStore::SetFloat(const std::string& key, float v) {
  values_[key] = v;
  dirty_ = true;
}
void PrefsStore::SetString(const std::string& key, std::string v) {
  values_[key] = std::move(v);
  dirty_ = true;
}
bool PrefsStore::HasKey(const std::string& key) const {
  return values_.count(key) > 0;
}
void PrefsStore::DeleteKey(const std::string& key) {
  dirty_ |= values_.erase(key) > 0;
}
void PrefsStore::DeleteAll() {
  dirty_ |= !values_.empty();
  values_.clear();
}

bool PrefsStore::Save() {
  if (!dirty_) return true;
  nlohmann::json j = nlohmann::json::object();
  for (auto& [k, v] : values_) std::visit([&](auto& x) { j[k] = x; }, v);
  if (!WriteFileAtomic(file_, j.dump(1))) {
    Debug::LogError("cannot write preferences to " + file_);
    return false;
  }
  dirty_ = false;
  return true;
}

namespace {
PrefsStore& Store() {
  return Engine::Current()->prefs();
}
}  // namespace

int PlayerPrefs::GetInt(const std::string& k, int d) {
  return Store().GetInt(k, d);
}
float PlayerPrefs::GetFloat(const std::string& k, float d) {
  return Store().GetFloat(k, d);
}
std::string PlayerPrefs::GetString(const std::string& k, const std::string& d) {
  return Store().GetString(k, d);
}
void PlayerPrefs::SetInt(const std::string& k, int v) {
  Store().SetInt(k, v);
}
void PlayerPrefs::SetFloat(const std::string& k, float v) {
  Store().SetFloat(k, v);
}
void PlayerPrefs::SetString(const std::string& k, const std::string& v) {
  Store().SetString(k, v);
}
bool PlayerPrefs::HasKey(const std::string& k) {
  return Store().HasKey(k);
}
void PlayerPrefs::DeleteKey(const std::string& k) {
  Store().DeleteKey(k);
}
void PlayerPrefs::DeleteAll() {
  Store().DeleteAll();
}
void PlayerPrefs::Save() {
  Store().Save();
}

}  // namespace platform
