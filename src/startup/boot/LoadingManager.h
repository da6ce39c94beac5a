// The loading flow after a login: the loading view rises to 0.4 while the tables and the
// player's data load, waits for the server's game data, then shows the scene "Loading", loads
// the requested scene in the background with its activation held, and rises on to 1, when the
// game view opens, the session starts and the scene is let in.
//
// The wait for the game data has a limit: after `dailyTotalTime` seconds without it the tip
// "获取游戏数据失败，请检查网络后重试" shows, `isError` is set and the data is asked for again.
// An answer whose record cannot be read counts as none (the tip shows at once); without the
// server keeping the record (`Global::RequestWeb` off) there is nothing to wait for.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/Singleton.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Scene.h"

namespace game {

class LoadingManager final : public MonoSingletonAutoAdd<LoadingManager> {
 public:
  static constexpr const char* kDataTip = "获取游戏数据失败，请检查网络后重试";

  LoadingManager() = default;
  LoadingManager(const LoadingManager&) = delete;

  std::string loadingScene;
  std::shared_ptr<platform::AsyncOperation> operation;
  float elapse = 0;
  float percent = 0;
  std::function<void()> complete;
  bool isWaitBack = false;  // the game data is being waited for
  float dailyTime = 0;      // seconds waited since the data was last asked for
  float dailyTotalTime = 60;
  bool isError = false;  // the limit has run out at least once
  int dataRetries = 0;   // times the game data was asked for again

  // Starts the loading flow towards a scene (errors inside it are logged).
  void LoadScene(const std::string& sceneName, std::function<void()> callback = {});
  // The server's game data has been answered (the local integer "DATA_KEY" is 1).
  static bool WaitData();
  // One step of the progress clock; `isSet` restarts it from 0.4.
  void UpDateProgress(bool isSet);

 private:
  platform::Routine Load(std::string sceneName, std::function<void()> callback);
  platform::Task<void> TOLoading2();
  platform::Task<void> UpdateLoading();
  // The game data has arrived and its record could be read.
  bool HaveGameData();
  // One frame of the data wait: counts the time and, past the limit, tips and asks again.
  void StepDataWait();
};

}  // namespace game
