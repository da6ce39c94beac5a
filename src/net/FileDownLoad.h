// Downloads files by HTTP GET straight to a path, reporting progress while they run and
// calling back when they are done (the version update fetches its package with it). Several
// downloads may run at once, at most one per address; their steps run on the host component
// given at construction and end with it.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/http/HttpOperation.h"

namespace game {

enum class PathType { StreamingPath = 0, PersistentPath = 1, DataPath = 2 };

class FileDownLoad {
 public:
  using Progress = std::function<void(float)>;  // 0 to 1
  // Gets the finished (or failed) request before it is released: read what is needed now.
  using Complete = std::function<void(const platform::HttpOperation&)>;

  explicit FileDownLoad(platform::Component* mono) : Mono(mono) {}
  ~FileDownLoad() { DisposeAll(); }
  FileDownLoad(const FileDownLoad&) = delete;
  FileDownLoad& operator=(const FileDownLoad&) = delete;

  // Starts downloading `url` to `savePath` unless that address is already downloading (then
  // nothing happens). The path is used as given; `pathType` does not change it. Progress is
  // reported at most once every two frames.
  void DownAsyn(const std::string& url, const std::string& savePath, PathType pathType,
                Progress progress, Complete complete);
  // Stops that download and aborts its request; nothing when the address is not downloading.
  void Dispose(const std::string& url);
  void DisposeAll();
  bool IsDownloading(const std::string& url) const { return routines.count(url) > 0; }

  // The streaming-assets, persistent-data or data folder; the empty text (and a logged error)
  // for any other value.
  static std::string GetPath(PathType type);

  platform::Ref<platform::Component> Mono;
  std::map<std::string, platform::HttpOperation> downReqMap;
  std::map<std::string, platform::RoutineHandle> routines;

 private:
  platform::Routine Download(std::string url, std::string savePath, Progress progress,
                             Complete complete);
};

}  // namespace game
