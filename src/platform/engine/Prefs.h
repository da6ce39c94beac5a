// The typed key-value preference store (integers, floats, texts), kept in "prefs.json" in the
// persistent data folder and written atomically (a temporary file renamed over the old one).
// `PlayerPrefs` is the static front game code uses.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <variant>

namespace platform {

class PrefsStore {
 public:
  // `folder` empty: the application's persistent data folder.
  explicit PrefsStore(std::string folder = {});
  int GetInt(const std::string& key, int def = 0) const;
  float GetFloat(const std::string& key, float def = 0) const;
  std::string GetString(const std::string& key, const std::string& def = {}) const;
  void SetInt(const std::string& key, int v);
  void SetFloat(const std::string& key, float v);
  void SetString(const std::string& key, std::string v);
  bool HasKey(const std::string& key) const;
  void DeleteKey(const std::string& key);
  void DeleteAll();
  // Writes the file when something changed; false (and a logged error) when it cannot.
  bool Save();
  const std::string& file() const { return file_; }

 private:
  void Load();
  using Value = std::variant<int, float, std::string>;
  std::string file_;
  std::map<std::string, Value> values_;
  bool dirty_ = false;
};

class PlayerPrefs {
 public:
  static int GetInt(const std::string& key, int def = 0);
  static float GetFloat(const std::string& key, float def = 0);
  static std::string GetString(const std::string& key, const std::string& def = {});
  static void SetInt(const std::string& key, int v);
  static void SetFloat(const std::string& key, float v);
  static void SetString(const std::string& key, const std::string& v);
  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();
  static void Save();
};

// Writes a file atomically: the text goes to a temporary file beside it, which is flushed to
// disk and renamed over the target. False when any step fails (the old file is untouched).
// `beforeRename` (tests) runs between the flush and the rename; returning false stops there,
// as a crash at that moment would.
bool WriteFileAtomic(const std::string& file, const std::string& text,
                     const std::function<bool()>& beforeRename = nullptr);

}  // namespace platform
