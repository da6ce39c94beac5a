// The daily tasks: the task table, the live task objects and the four task events. Game
// actions report progress through `MesManager::Check` (a collection: the cow kind's id and 1;
// a confirmed rewarded video: "20000" and 1) and then dispatch EVENT_GAME_REFRETASKDATA with
// [task id] so the count is saved.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/LifeCycleInterfaces.h"
#include "core/Singleton.h"
#include "data/records/TaskList.h"
#include "features/LTask.h"
#include "features/TaskEventArgs.h"

namespace game {

// The entry point through which game actions report task progress.
class MesManager : public NormalSingleton<MesManager> {
 public:
  TaskEvent checkEvent;
  TaskEvent checkSuccessEvent;

  // Routes the two events to the task manager (the task manager calls it when it starts).
  void Init();
  // Adds `amount` to the count of task `taskID`.
  void Check(const std::string& taskID, int32_t amount);
  void Check(int32_t taskID, int32_t amount) { Check(std::to_string(taskID), amount); }
  // Re-evaluates completion of all tasks (the rows use it when they are built).
  void Check(const std::string& taskID, int32_t amount, int32_t totalAmount);
  void Check(TaskEventArgs& e);
  void CheckSuccess(TaskEventArgs& e);

 private:
  friend class NormalSingleton<MesManager>;
  MesManager() = default;
};

class TaskManager : public NormalSingleton<TaskManager>, public IInit {
 public:
  // Puts the task manager in its slot of the start-up list.
  static void RegisterStartupStep();

  void Init() override {}

  // Start-up (called by the configuration loading): reads "Data/task", loads the saved task
  // list and makes the task objects.
  void InitTaskData();
  // The steps after the table is read (tests start from a table of their own).
  void InitFromTable(const TaskList& table);
  void LoadData();
  // Applies the counts and claims of the client player record to the live task list.
  void SetServerData();
  void SetTaskData();
  void ResetTaskData(bool setNewList);
  void ClearTask();
  void SaveTaskData();
  void GetTask(const std::string& taskID);
  void CheckTask(void* sender, TaskEventArgs& e);
  void CheckSuccessTask(void* sender, TaskEventArgs& e);
  void FinishTask(TaskEventArgs& e);
  void GetReward(TaskEventArgs& e);
  void CancelTask(TaskEventArgs& e);

  // A claim whose reward is being asked of the server: `progressAdded` is what the claim
  // added to today's progress. `ClaimPaid` forgets it once the server paid; `ClaimFailed`
  // (a refused or lost answer) undoes the claim, so the task can be claimed again.
  void ClaimSent(const std::string& taskID, float progressAdded);
  void ClaimPaid(const std::string& taskID);
  void ClaimFailed(const std::string& taskID);
  bool ClaimPending(const std::string& taskID) const { return pendingClaims_.count(taskID) > 0; }

  // The untouched table (the fresh template of a daily reset).
  const TaskList& NullTaskList() const { return nullTaskList_; }
  // The live task object of an id; none when absent (claimed, or unknown).
  LTask* Find(const std::string& taskID);

  std::map<std::string, std::unique_ptr<LTask>> dictionary;
  TaskList taskList;

  TaskEvent getEvent;
  TaskEvent finishEvent;
  TaskEvent rewardEvent;
  TaskEvent cancelEvent;

 private:
  friend class NormalSingleton<TaskManager>;
  TaskManager() = default;
  TaskList nullTaskList_;
  // Claimed task objects, kept until the next claim (a claim runs inside its task's method).
  std::vector<std::unique_ptr<LTask>> retired_;
  std::map<std::string, float> pendingClaims_;
};

}  // namespace game
