#include "platform/engine/Prefs.h"

#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Time.h"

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

namespace {

// Reads the top-level members of a preferences file one by one, keeping every whole member
// that comes before the text goes wrong: a damaged file gives back what can still be read.
class PrefsReader : public nlohmann::json_sax<nlohmann::json> {
 public:
  using Value = std::variant<int, float, std::string>;
  explicit PrefsReader(std::map<std::string, Value>& out) : out_(out) {}

  bool damaged = false;

  bool null() override { return Skip(); }
  bool boolean(bool) override { return Skip(); }
  bool number_integer(number_integer_t v) override {
    return Take(static_cast<int>(v));  // the store writes ints; a wider one is cut as before
  }
  bool number_unsigned(number_unsigned_t v) override { return Take(static_cast<int>(v)); }
  bool number_float(number_float_t v, const string_t&) override {
    if (std::fabs(v) > std::numeric_limits<float>::max()) return Skip();  // not one of ours
    return Take(static_cast<float>(v));
  }
  bool string(string_t& v) override { return Take(std::move(v)); }
  bool binary(binary_t&) override { return Skip(); }
  bool start_object(std::size_t) override { return Open(); }
  bool end_object() override { return Close(); }
  bool start_array(std::size_t) override {
    if (depth_ == 0) return Damaged();  // the file must be an object
    return Open();
  }
  bool end_array() override { return Close(); }
  bool key(string_t& k) override {
    if (depth_ == 1) key_ = std::move(k);
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
    return Damaged();
  }

 private:
  bool Damaged() {
    damaged = true;
    return false;
  }
  bool Take(Value v) {
    if (depth_ == 0) return Damaged();  // a bare value, not an object
    if (depth_ == 1) out_[key_] = std::move(v);
    return true;
  }
  bool Skip() { return depth_ > 0 || Damaged(); }
  // Nested values are not ours; the depth is bounded so a hostile file cannot nest for ever.
  bool Open() { return ++depth_ <= 64 || Damaged(); }
  bool Close() {
    --depth_;
    return true;
  }

  std::map<std::string, Value>& out_;
  std::string key_;
  int depth_ = 0;
};

}  // namespace

void PrefsStore::Load() {
  std::string text;
  if (!ReadFileText(file_, text)) return;
  PrefsReader reader(values_);
  try {
    nlohmann::json::sax_parse(text, &reader);
  } catch (const std::exception&) {
    reader.damaged = true;
  }
  if (!reader.damaged) return;
  // Kept aside like a damaged save, never silently overwritten; what was read stays, and the
  // next save writes it back whole.
  const std::string aside =
      file_ + ".damaged-" + std::to_string(static_cast<int64_t>(Time::wallClock()));
  std::error_code ec;
  std::filesystem::rename(file_, aside, ec);
  Debug::LogError("preferences file is damaged; " + std::to_string(values_.size()) +
                  " values restored" + (ec ? std::string() : ", the file kept as " + aside));
  dirty_ = true;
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
  // Not a structured binding: clang 14 cannot capture one in a lambda.
  for (auto& entry : values_) std::visit([&](auto& x) { j[entry.first] = x; }, entry.second);
  // Texts that are not UTF-8 (a name from outside) are written with U+FFFD rather than failing.
  if (!WriteFileAtomic(file_, j.dump(1, ' ', false, nlohmann::json::error_handler_t::replace))) {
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
