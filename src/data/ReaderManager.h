// Readers of the plain configuration files, made on first request and kept for the run.
// `ReaderConfig` says which reader a file gets (by a fragment of its name); `ConfigManagr`
// (a start-up manager) and `ReaderManager` (used by the audio manager) each keep their own.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/IReader.h"
#include "core/Singleton.h"

namespace game {

class ReaderConfig {
 public:
  using Factory = std::function<std::unique_ptr<IReader>()>;
  // File-name fragment -> reader factory; one entry: ".json" makes a JsonReader.
  static const std::vector<std::pair<std::string, Factory>>& Readers();
  // The reader for a path: the first entry whose fragment occurs in it; none otherwise.
  static std::unique_ptr<IReader> Make(const std::string& path);
};

// The shared body of the two reader caches.
class ReaderCache {
 public:
  // The reader kept for `path`; otherwise a new one whose file is read asynchronously (its
  // requests are answered once the text arrives), returned at once. None when no reader fits.
  IReader* GetReader(const std::string& path);
  size_t Count() const { return _readersDic.size(); }

 private:
  std::map<std::string, std::unique_ptr<IReader>> _readersDic;
};

class ConfigManagr : public NormalSingleton<ConfigManagr>, public ReaderCache {};
class ReaderManager : public NormalSingleton<ReaderManager>, public ReaderCache {};

}  // namespace game
