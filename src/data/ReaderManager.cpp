/*
 * Picks a reader by file name, caches it by path and starts loading its file. The caller gets the
 * reader at once; SetData feeds it when the text arrives.
 */
#include "data/ReaderManager.h"

#include "core/LoadManager.h"
#include "data/JsonReader.h"
#include "platform/engine/Log.h"

namespace game {

const std::vector<std::pair<std::string, ReaderConfig::Factory>>& ReaderConfig::Readers() {
  static const std::vector<std::pair<std::string, Factory>> readers = {
      {".json", [] { return std::make_unique<JsonReader>(); }}};
  return readers;
}

std::unique_ptr<IReader> ReaderConfig::Make(const std::string& path) {
  for (auto& [fragment, make] : Readers())
    if (path.find(fragment) != std::string::npos) return make();
  platform::Debug::LogError("未找到对应文件的读取器，文件路径：" + path);
  return nullptr;
}

IReader* ReaderCache::GetReader(const std::string& path) {
  if (auto it = _readersDic.find(path); it != _readersDic.end()) return it->second.get();
  auto reader = ReaderConfig::Make(path);
  // A failed path is not cached, so asking again repeats the attempt and the errors.
  if (!reader) {
    platform::Debug::LogError("未获取到对应reader，路径：" + path);
    return nullptr;
  }
  // The map owns the reader, and the load callback relies on that entry staying in place.
  IReader* raw = reader.get();
  _readersDic[path] = std::move(reader);
  LoadManager::Inst()->LoadConfig(path, [raw](const std::any& text) { raw->SetData(text); });
  return raw;
}

}  // namespace game
