/*
 * Stores record text in files, encrypted by JsonSaveData or plain by BinaryData. The templates in
 * IData turn records into text and back around SaveText and ReadText. Failed saves are logged and
 * not reported to the caller, while undecodable content throws after the file is moved aside.
 */
#include "data/SaveData.h"

#include <filesystem>

#include "data/EncryptionTools.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Time.h"
#include "state/Global.h"

namespace game {

using platform::Debug;

std::string IData::KeepAside(const std::string& path) {
  // The suffix is the wall clock cut to a whole number, so 12.7 gives ".damaged-12".
  std::string aside =
      path + ".damaged-" + std::to_string(static_cast<int64_t>(platform::Time::wallClock()));
  std::error_code ec;
  std::filesystem::rename(path, aside, ec);
  if (ec) return path;  // could not move it: it stays where it is, still unread
  Debug::LogError("damaged save file kept as " + aside);
  return aside;
}

void JsonSaveData::SaveText(const std::string& path, const std::string& json) {
  try {
    std::string line = EncryptionTools::Inst()->DESEncrypt(json, Global::Inst()->KEY, true) + "\n";
    if (!platform::WriteFileAtomic(path, line, beforeRename))
      throw std::runtime_error("the file could not be written");
    Debug::Log("成功存储 path: " + path);
  } catch (const std::exception& e) {
    Debug::LogError(std::string("存储失败----") + e.what());
  }
}

std::optional<std::string> JsonSaveData::ReadText(const std::string& path) {
  std::string text;
  if (!platform::ReadFileText(path, text)) return std::nullopt;
  // Just the first line holds the record, matching the line break added by SaveText; without a
  // break, the whole text is taken.
  std::string first = text.substr(0, text.find('\n'));
  if (!first.empty() && first.back() == '\r') first.pop_back();
  // An empty first line means no record: the file stays in place and nothing is thrown.
  if (first.empty()) {
    Debug::Log("Read Json Null!");
    return std::nullopt;
  }
  try {
    return EncryptionTools::Inst()->DESDnScript(first, Global::Inst()->KEY);
  } catch (const std::exception& e) {
    throw SaveFileError(path, e.what(), KeepAside(path));
  }
}

void JsonSaveData::DeleteData(const std::string& path) {
  // The error code overload keeps a failed removal from throwing; an absent file is no error.
  std::error_code ec;
  std::filesystem::remove(path, ec);
}

void BinaryData::SaveText(const std::string& path, const std::string& json) {
  if (!platform::WriteFileAtomic(path, json)) Debug::LogError("存储失败----" + path);
}

std::optional<std::string> BinaryData::ReadText(const std::string& path) {
  std::string text;
  if (!platform::ReadFileText(path, text) || text.empty()) return std::nullopt;
  return text;
}

void BinaryData::DeleteData(const std::string& path) {
  std::error_code ec;
  std::filesystem::remove(path, ec);
}

}  // namespace game
