// The running game: loads the tables and the player's saved data when loading begins, saves to
// the server every 300 s and refreshes the online time every 120 s once the game scene has
// started, turns experience into a level, catches up growth after a pause, and handles the
// back key (one press warns, a second within 2 s saves and quits).
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "core/MessageSystem.h"
#include "core/Singleton.h"
#include "data/records/FarmRecords.h"
#include "data/records/LevelModel.h"
#include "platform/engine/Delegate.h"
#include "platform/engine/Routine.h"

namespace game {

// A view that redraws player values; called with the arguments of the redraw event.
using RefreshData = platform::Delegate<void(const MsgArgs&)>;

class GameManager final : public MonoSingletonAutoAdd<GameManager> {
 public:
  LevelModel levelModel;   // the level table
  SAnimalData animalData;  // the land table: default lands and breeding allowance
  bool isStartGame = false;
  float leftGameTime = 0;  // seconds of the last background period
  bool isOpen = false;     // the automatic popups after start have been shown
  double leftTime = 0;     // wall-clock Unix seconds when the application went to the background
  double backTime = 0;     // and when it came back
  float doubleClickStart = 0;  // game-clock time of the last back-key press
  float doubleClickTime = 2;   // window for the second press

  // Puts the game manager into its slot of the start-up list.
  static void RegisterStartupStep();

  // Starts the configuration loading on this manager (levels, tasks, lands, then the saved
  // data) and returns at once; the handle can be awaited.
  platform::RoutineHandle LoadConfig();
  void LoadLevelConfig();
  void LoadLandConfig();
  void LoadGameData();

  // The game scene has started: the periodic server save and online refresh begin.
  void GameStart();
  void StartGameSaveData();

  // The fill of the level bar; also updates the player's level.
  float GetExp();
  // The level-up scene of levels 5 and 10.
  void ShowLevelGuideTip();

  void RegisterRefreshUserDataFun(RefreshData fun);
  void RemoveRefreshUserDataFun(RefreshData fun);
  void RefreshUserData(const MsgArgs& args);

  // When the guide is not over, puts the guide under the UI canvas.
  bool CheckGuide();
  // One press of the back key.
  void ClickQuit();

  // For tests: how many redraw callbacks are registered.
  size_t RefreshCallbackCount() const { return refreshData_.size(); }

 protected:
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

 private:
  platform::Routine LoadConfigRoutine();
  platform::Routine QuitGame();
  platform::Routine SaveLoop();
  platform::Routine RefreshLoop();

  std::vector<RefreshData> refreshData_;
  bool paused_ = false;       // a pause was seen and its resume is still to come
  bool backPressed_ = false;  // the back key was pressed at least once
  platform::RoutineHandle saveLoop_, refreshLoop_;
};

}  // namespace game
