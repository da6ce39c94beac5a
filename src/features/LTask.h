// One live daily task: one condition (the count towards the target) and one reward, made from
// a record of the live task list. Its row in the task view, when the view exists, is told of
// every change.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/records/TaskList.h"
#include "features/TaskEventArgs.h"

namespace game {

struct TaskCondition {
  std::string id;
  std::string discription;
  float nowAmount = 0;
  float targetAmount = 0;
  float rewardTotalProgress = 0;  // percent of the daily progress bar
  bool isFinish = false;
};

struct TaskReward {
  std::string id;
  int32_t amount = 0;
};

// What a task asks of its row.
class ITaskRow {
 public:
  virtual ~ITaskRow() = default;
  virtual void SetProgress(float fraction) = 0;
  // Unfinished (false), or finished (true) with the task id.
  virtual void Finish(bool finished, const std::string& taskID) = 0;
  // The task object is going away.
  virtual void Unlink(class LTask* task) = 0;
};

class LTask {
 public:
  // From the record of `taskID` in `list` (the live task list); an id the list lacks gives a
  // task without condition or reward.
  LTask(const std::string& taskID, TaskList* list);
  ~LTask();
  LTask(const LTask&) = delete;
  LTask& operator=(const LTask&) = delete;

  void Check(TaskEventArgs& e);
  void CheckSucess(TaskEventArgs& e);
  // The claim: marks the task claimed, advances today's progress and pays its reward. False
  // (and nothing done) when the task is unfinished or already claimed today. The task object
  // is removed from the live tasks by it.
  bool Reward();
  void Cancel();
  bool IsFinished() const;

  const std::string& TaskID() const { return _taskID; }

  ITaskRow* taskItem = nullptr;
  std::string taskName;
  std::string description;
  std::string rewardType;
  std::vector<TaskCondition> taskConditions;
  std::vector<TaskReward> taskRewards;
  TaskList* taskList = nullptr;

 private:
  TaskModel* Record();
  std::string _taskID;
  bool _claimed = false;
};

}  // namespace game
