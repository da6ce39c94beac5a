/*
 * Runs each download as one coroutine on the host component, tracked in two maps keyed by address:
 * one holds the coroutine's handle, the other its HTTP request. The handle map decides whether an
 * address counts as busy; the request map lets a running transfer be aborted. A transfer that has
 * ended, well or badly, and one that is cancelled both leave through Dispose, which takes the
 * address out of both maps so that it can be downloaded again.
 */
#include "net/FileDownLoad.h"

#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/http/HttpClient.h"
#include "state/ClientSettings.h"

namespace game {

namespace {
// 512 × 2^20 = 536,870,912 bytes, which still fits an int; 2048 << 20 would not.
constexpr int kDefaultMaxBytes = 512 << 20;
}  // namespace

void FileDownLoad::DownAsyn(const std::string& url, const std::string& savePath,
                            PathType /*pathType*/, Progress progress, Complete complete) {
  if (IsDownloading(url)) return;
  platform::Component* host = Mono.get();
  if (!host) {
    platform::Debug::LogError("download has no host object: " + url);
    return;
  }
  platform::RoutineHandle handle =
      host->StartCoroutine(Download(url, savePath, std::move(progress), std::move(complete)));
  // A routine that is already done has no later step to remove its entry, so storing its handle
  // would keep IsDownloading true and block the address.
  if (!handle.IsDone()) routines[url] = handle;
}

// Texts and callbacks are taken by value because the steps go on after DownAsyn has returned, when
// references to its arguments may be gone.
platform::Routine FileDownLoad::Download(std::string url, std::string savePath, Progress progress,
                                         Complete complete) {
  platform::HttpClient* http = platform::HttpClient::Current();
  if (!http) {
    platform::Debug::LogError("no HTTP client to download " + url);
    co_return;
  }
  platform::HttpRequest file;
  file.url = url;
  file.receive = platform::HttpReceive::File;
  file.filePath = savePath;
  // A package is far larger than a reply; it has its own limit ("downloadMaxBytes").
  file.maxBodyBytes = ClientSettings::Get().Int("downloadMaxBytes", kDefaultMaxBytes);
  platform::HttpOperation request = http->Send(std::move(file));
  downReqMap[url] = request;
  for (;;) {
    if (request.isDone()) {
      if (complete) complete(request);
      Dispose(url);  // ends these steps as well
      co_return;
    }
    co_await platform::EndOfFrame{};
    if (progress) progress(request.progress());
    // Two frame boundaries before the next look, so reports are at least two frames apart.
    co_await platform::NextFrame{};
    co_await platform::NextFrame{};
  }
}

void FileDownLoad::Dispose(const std::string& url) {
  if (auto it = routines.find(url); it != routines.end()) {
    // Copied out first, since erasing the entry invalidates the iterator.
    platform::RoutineHandle handle = it->second;
    routines.erase(it);
    if (!handle.IsDone()) {
      // With the host gone there is no component left to stop the routine, so it is killed through
      // its own state.
      if (platform::Component* host = Mono.get())
        host->StopCoroutine(handle);
      else if (handle.state())
        handle.state()->Kill();
    }
  }
  if (auto it = downReqMap.find(url); it != downReqMap.end()) {
    platform::HttpOperation request = it->second;
    downReqMap.erase(it);
    request.Abort();
  }
}

void FileDownLoad::DisposeAll() {
  while (!routines.empty()) Dispose(routines.begin()->first);
  while (!downReqMap.empty()) Dispose(downReqMap.begin()->first);
}

std::string FileDownLoad::GetPath(PathType type) {
  switch (type) {
    case PathType::StreamingPath:
      return platform::Application::streamingAssetsPath();
    case PathType::PersistentPath:
      return platform::Application::persistentDataPath();
    case PathType::DataPath:
      return platform::Application::dataPath();
  }
  platform::Debug::LogError("路径类型出错: " + std::to_string(static_cast<int>(type)));
  return {};
}

}  // namespace game
