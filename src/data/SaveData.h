// The local save files. `JsonSaveData` writes a record as one line: its JSON text encrypted
// with the table key, in uppercase hex, then a line break; it replaces the file atomically, so
// an interrupted save leaves the previous file whole. A file that does not decrypt or parse is
// renamed aside (".damaged-<time>") and reported, never silently overwritten or dropped.
#pragma once

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include "data/records/RecordJson.h"

namespace game {

// A save file that exists but cannot be read as its record.
class SaveFileError : public std::runtime_error {
 public:
  SaveFileError(const std::string& path, const std::string& why, std::string keptAs)
      : std::runtime_error("save file " + path + " cannot be read (" + why + "); kept as " +
                           keptAs),
        keptAs_(std::move(keptAs)) {}
  const std::string& keptAs() const { return keptAs_; }

 private:
  std::string keptAs_;
};

class IData {
 public:
  virtual ~IData() = default;

  template <class T>
  void SaveData(const std::string& path, const T& record) {
    SaveText(path, DumpRecord(record));
  }
  // The record in the file; none when the file is empty (or absent). Throws SaveFileError for
  // a file that does not decrypt or parse.
  template <class T>
  std::optional<T> ReadData(const std::string& path) {
    std::optional<std::string> json = ReadText(path);
    if (!json) return std::nullopt;
    try {
      return ParseRecord<T>(*json);
    } catch (const std::exception& e) {
      throw SaveFileError(path, e.what(), KeepAside(path));
    }
  }
  virtual void DeleteData(const std::string& path) = 0;

 protected:
  // Writes the JSON text of a record; logs and returns on failure.
  virtual void SaveText(const std::string& path, const std::string& json) = 0;
  // The JSON text in the file, or none; throws SaveFileError when it cannot be decoded.
  virtual std::optional<std::string> ReadText(const std::string& path) = 0;
  // Renames a damaged file out of the way; returns its new name.
  static std::string KeepAside(const std::string& path);
};

class JsonSaveData : public IData {
 public:
  void DeleteData(const std::string& path) override;
  // Runs between flushing the new file and renaming it over the old one (tests inject a crash
  // there by returning false).
  std::function<bool()> beforeRename;

 protected:
  void SaveText(const std::string& path, const std::string& json) override;
  std::optional<std::string> ReadText(const std::string& path) override;
};

// The same records without encryption (the game does not use it).
class BinaryData : public IData {
 public:
  void DeleteData(const std::string& path) override;

 protected:
  void SaveText(const std::string& path, const std::string& json) override;
  std::optional<std::string> ReadText(const std::string& path) override;
};

}  // namespace game
