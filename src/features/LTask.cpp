/*
 * Counts progress for one daily task, decides when it is complete and carries out its claim. A
 * report enters through Check, which updates the count, the row's bar and the stored record, then
 * goes on to CheckSucess, which tells the row and raises the finish event through the task
 * manager. Reward marks the claim in the player data, sends out the day's new progress and ends
 * with the task manager taking this object out of its map. The task list is held as a raw pointer,
 * so it must be alive whenever Check runs.
 */
#include "features/LTask.h"

#include <algorithm>

#include "core/EventMsgID.h"
#include "core/MessageManager.h"
#include "features/TaskManager.h"
#include "platform/text/Decimal.h"
#include "session/Utils.h"
#include "state/Global.h"

namespace game {

LTask::LTask(const std::string& taskID, TaskList* list) : taskList(list), _taskID(taskID) {
  TaskModel* record = Record();
  if (!record) return;
  taskName = record->taskName;
  description = record->taskDescription;
  rewardType = record->rewardType;
  TaskCondition condition;
  condition.id = _taskID;
  condition.discription = record->taskDescription;
  condition.nowAmount = static_cast<float>(record->nowAmount);
  condition.targetAmount = static_cast<float>(record->targetAmount);
  condition.rewardTotalProgress = static_cast<float>(record->taskProgress);
  taskConditions.push_back(condition);
  taskRewards.push_back({_taskID, record->rawardAmount});
}

// The row keeps a raw pointer to this task, so it has to be told before the memory goes.
LTask::~LTask() {
  if (taskItem) taskItem->Unlink(this);
}

// Compares ids as decimal text, so "07" does not find record 7. The result points into the list's
// vector and holds only until that vector changes.
TaskModel* LTask::Record() {
  if (!taskList) return nullptr;
  for (auto& model : taskList->taskModels)
    if (std::to_string(model.taskID) == _taskID) return &model;
  return nullptr;
}

void LTask::Check(TaskEventArgs& e) {
  for (auto& condition : taskConditions) {
    if (condition.id != e.id) continue;
    // A negative amount can lower the count, but not below zero. With a target of 4, a count of 1
    // and an amount of 2 give 3, and the bar shows 0.75.
    condition.nowAmount = std::max(0.0f, condition.nowAmount + static_cast<float>(e.amount));
    if (taskItem && condition.targetAmount > 0)
      taskItem->SetProgress(std::min(1.0f, condition.nowAmount / condition.targetAmount));
    // The stored count stops at the target.
    if (condition.nowAmount <= condition.targetAmount)
      if (TaskModel* record = Record())
        record->nowAmount = static_cast<int32_t>(condition.nowAmount);
  }
  CheckSucess(e);
}

// Changes no count, so it can be called again just to repaint a row. Each call on a complete task
// raises the finish event again.
void LTask::CheckSucess(TaskEventArgs& e) {
  bool allDone = true;
  for (auto& condition : taskConditions) {
    condition.isFinish = condition.nowAmount >= condition.targetAmount;
    allDone = allDone && condition.isFinish;
  }
  // Without conditions the loop leaves allDone true, so the empty test is what stops such a task
  // from finishing.
  if (!allDone || taskConditions.empty()) {
    if (taskItem) taskItem->Finish(false, _taskID);
    return;
  }
  if (taskItem) taskItem->Finish(true, _taskID);
  // The same argument goes on to the next task in the walk. Check matches on e.id, so overwriting
  // taskID here does not disturb it.
  e.taskID = _taskID;
  TaskManager::Inst()->FinishTask(e);
}

// Works from the counts and not from isFinish, which is only as fresh as the last CheckSucess.
bool LTask::IsFinished() const {
  if (taskConditions.empty()) return false;
  for (auto& condition : taskConditions)
    if (condition.nowAmount < condition.targetAmount) return false;
  return true;
}

bool LTask::Reward() {
  auto& c = Global::Inst()->userData.cUserData;
  const std::optional<int32_t> id = platform::ParseDecimal<int32_t>(_taskID);
  auto received = id ? c.gDailyTaskReceiveArr.find(*id) : c.gDailyTaskReceiveArr.end();
  // Paid once: an unfinished or already claimed task pays nothing.
  if (_claimed || !IsFinished() ||
      (received != c.gDailyTaskReceiveArr.end() && received->second == 1))
    return false;
  _claimed = true;
  const float share = taskConditions.front().rewardTotalProgress;
  const std::string taskID = _taskID;

  // Only an existing entry of 0 is switched to 1; an id without an entry gets none here.
  if (received != c.gDailyTaskReceiveArr.end() && received->second == 0) {
    received->second = 1;
    Fram::Utils::SaveLocalGameData();
  }
  // TaskProgress is a fraction with 1 as the full bar, while share is a percentage: 0.4 and a
  // share of 20 give 0.6. The test looks at the value before the addition, so 0.9 can still go to
  // 1.1, after which claims add nothing.
  const bool raises = c.TaskProgress <= 1;
  // Recorded before the reward event goes out, because ClaimFailed can only undo a claim it finds
  // pending.
  TaskManager::Inst()->ClaimSent(taskID, raises ? share / 100.0f : 0.0f);
  if (raises) {
    const float next = c.TaskProgress + share / 100.0f;
    MessageManager::Inst()->DispatchMsg(EventMsgID::EVENT_GAME_REFRETASKPROGRESS, {next});
    MessageManager::Inst()->DispatchMsg(EventMsgID::EVENT_GAME_REFRETASK, {next});
  }
  // Last: this removes the task object (this one) from the live tasks.
  TaskEventArgs e;
  e.taskID = taskID;
  e.reawrdType = rewardType;
  TaskManager::Inst()->GetReward(e);
  return true;
}

// Only raises the event; the task stays live and keeps its count.
void LTask::Cancel() {
  TaskEventArgs e;
  e.taskID = _taskID;
  e.reawrdType = rewardType;
  TaskManager::Inst()->CancelTask(e);
}

}  // namespace game
