/*
 * Builds the day's task objects, feeds progress reports to them and settles their claims. At
 * start-up the table is read, the saved list is loaded or made from the table, the player record's
 * counts are laid over it, and one task object is made per record. Reports then come in through
 * the MesManager events and reach each live task, which raises the finish event here when it is
 * complete. A claim moves the task out of the dictionary and stays pending until it is paid or
 * failed. The tasks point into the list held by Global, so replacing that list means rebuilding
 * them.
 */
#include "features/TaskManager.h"

#include <algorithm>
#include <filesystem>

#include "core/EventMsgID.h"
#include "core/LifeCycle.h"
#include "core/MessageManager.h"
#include "data/ConfigTables.h"
#include "data/DataManager.h"
#include "data/Paths.h"
#include "features/Notification.h"
#include "platform/engine/Log.h"
#include "platform/text/Decimal.h"
#include "session/Utils.h"
#include "state/Global.h"

namespace game {

using platform::Debug;

// ---- MesManager -------------------------------------------------------------------------------

void MesManager::Init() {
  // Start-up can reach this twice, through InitTaskData and again through InitFromTable. A second
  // binding would make each report count double, hence the Contains tests.
  const TaskEvent::Callback check =
      TaskEvent::Callback::Bind<&TaskManager::CheckTask>(TaskManager::Inst());
  const TaskEvent::Callback success =
      TaskEvent::Callback::Bind<&TaskManager::CheckSuccessTask>(TaskManager::Inst());
  if (!checkEvent.Contains(check)) checkEvent.Add(check);
  if (!checkSuccessEvent.Contains(success)) checkSuccessEvent.Add(success);
}

void MesManager::Check(const std::string& taskID, int32_t amount) {
  TaskEventArgs e;
  e.taskID = taskID;
  // LTask::Check compares this field with its condition's id; taskID alone would not move a count.
  e.id = taskID;
  e.amount = amount;
  Check(e);
}

// The third parameter selects the other event: the amounts travel along, but CheckSuccessTask only
// re-evaluates and adds nothing to the counts.
void MesManager::Check(const std::string& taskID, int32_t amount, int32_t totalAmount) {
  TaskEventArgs e;
  e.id = taskID;
  e.amount = amount;
  e.totalAmount = totalAmount;
  CheckSuccess(e);
}

void MesManager::Check(TaskEventArgs& e) {
  checkEvent.Invoke(this, e);
}

void MesManager::CheckSuccess(TaskEventArgs& e) {
  checkSuccessEvent.Invoke(this, e);
}

// ---- TaskManager: start-up --------------------------------------------------------------------

void TaskManager::RegisterStartupStep() {
  LifeCycleAddConfig::Register(StartupStep::TaskManager,
                               [] { return AsLifeObject(TaskManager::Inst()); });
}

void TaskManager::InitTaskData() {
  Notification::Init();
  MesManager::Inst()->Init();
  const std::string text = ReadTableText(Paths::CONFIG_TASK);
  Debug::Log("解密 ： " + text);
  InitFromTable(ParseRecord<TaskList>(text));
}

// The order matters. LoadData puts the live list in place, SetServerData corrects its counts, and
// only then does SetTaskData make the tasks, because each task copies its count when it is
// constructed.
void TaskManager::InitFromTable(const TaskList& table) {
  Notification::Init();
  MesManager::Inst()->Init();
  taskList = table;
  nullTaskList_ = table;
  LoadData();
  if (Fram::Utils::HaveData()) SetServerData();
  SetTaskData();
}

// Leaves a live list in Global in each case: the saved one if it could be read, else a copy of the
// table, so counting does not alter the table itself.
void TaskManager::LoadData() {
  auto* g = Global::Inst();
  std::optional<TaskList> saved;
  try {
    saved = DataManager::Inst()->Data().ReadData<TaskList>(Paths::taskDataPath());
  } catch (const std::exception& e) {
    // An unreadable save is kept aside by the store; the day starts from the table.
    Debug::LogError(std::string("任务存档无法读取: ") + e.what());
  }
  if (saved) {
    g->taskList = std::make_shared<TaskList>(std::move(*saved));
  } else {
    g->taskList = std::make_shared<TaskList>(taskList);
    Fram::Utils::InitCUserDataTaskList(taskList, false);
  }
  Debug::Log("牛牛数据：" + DumpRecord(*g->taskList));
}

void TaskManager::SetServerData() {
  auto* g = Global::Inst();
  if (!g->taskList) return;
  auto& c = g->userData.cUserData;
  // With no saved counts the list stays as loaded, and the claims below are not applied either.
  if (c.gDailyTaskProgressArr.empty()) return;
  const auto& taskNowAmount = c.gDailyTaskProgressArr;
  const auto& taskSuccess = c.gDailyTaskReceiveArr;
  // Walks the task list, not the saved map: a map with more entries than the list (a table
  // that lost tasks) must not reach past the list's end.
  for (auto& record : g->taskList->taskModels)
    if (auto it = taskNowAmount.find(record.taskID); it != taskNowAmount.end())
      record.nowAmount = it->second;
  // Runs after the counts, which would otherwise overwrite the 99: a task with a saved count of 3
  // and a claim of 1 ends at 99.
  for (const auto& [id, claimed] : taskSuccess) {
    if (claimed != 1) continue;
    for (auto& record : g->taskList->taskModels)
      if (record.taskID == id) record.nowAmount = 99;  // claimed tasks count as complete
  }
}

void TaskManager::SetTaskData() {
  auto* g = Global::Inst();
  if (!g->taskList) return;
  // Ids first: making a task raises getEvent, whose handlers may add rows but not records.
  std::vector<std::string> ids;
  for (const auto& record : g->taskList->taskModels) ids.push_back(std::to_string(record.taskID));
  for (const auto& id : ids) GetTask(id);
}

// With true the day starts from the untouched table; with false the tasks are rebuilt from the
// current list and keep its counts.
void TaskManager::ResetTaskData(bool setNewList) {
  auto* g = Global::Inst();
  if (setNewList) g->taskList = std::make_shared<TaskList>(nullTaskList_);
  // The old tasks may still point into the list just replaced. They go before new ones are made,
  // since GetTask skips an id that is already in the dictionary.
  ClearTask();
  SetTaskData();
  SaveTaskData();
}

void TaskManager::ClearTask() {
  // Destroying the tasks also unlinks their rows.
  dictionary.clear();
  retired_.clear();
  pendingClaims_.clear();  // a rebuilt day owes nothing to yesterday's claims
}

void TaskManager::SaveTaskData() {
  DataManager::Inst()->SaveAllData();
}

// Does nothing for an id that is already live, so a repeated call neither resets the count nor
// raises the event again.
void TaskManager::GetTask(const std::string& taskID) {
  if (dictionary.count(taskID)) return;
  auto* g = Global::Inst();
  if (!g->taskList) return;
  // Stored before the event, so that a handler can already look the task up with Find.
  dictionary[taskID] = std::make_unique<LTask>(taskID, g->taskList.get());
  TaskEventArgs e;
  e.taskID = taskID;
  e.id = taskID;
  getEvent.Invoke(this, e);
}

LTask* TaskManager::Find(const std::string& taskID) {
  auto it = dictionary.find(taskID);
  return it == dictionary.end() ? nullptr : it->second.get();
}

// ---- TaskManager: progress and claims ---------------------------------------------------------

void TaskManager::CheckTask(void*, TaskEventArgs& e) {
  // Every report re-evaluates every live task. A handler may remove tasks: walk a copy.
  std::vector<LTask*> tasks;
  for (auto& [id, task] : dictionary) tasks.push_back(task.get());
  for (LTask* task : tasks) task->Check(e);
}

void TaskManager::CheckSuccessTask(void*, TaskEventArgs& e) {
  std::vector<LTask*> tasks;
  for (auto& [id, task] : dictionary) tasks.push_back(task.get());
  for (LTask* task : tasks) task->CheckSucess(e);
}

void TaskManager::FinishTask(TaskEventArgs& e) {
  finishEvent.Invoke(this, e);
}

void TaskManager::GetReward(TaskEventArgs& e) {
  // Frees the task of an earlier claim, whose Reward call has returned by now.
  retired_.clear();
  auto it = dictionary.find(e.taskID);
  // A claimed task has left the dictionary, so a second call with the same id pays nothing.
  if (it == dictionary.end()) return;
  for (const auto& reward : it->second->taskRewards) {
    // Each reward gets its own copy, so what a handler changes does not carry over to the next
    // one. The task id and reward type come from the caller.
    TaskEventArgs r = e;
    r.id = reward.id;
    r.amount = reward.amount;
    rewardEvent.Invoke(this, r);
  }
  // Kept alive until the next claim: the caller is this task's own Reward.
  retired_.push_back(std::move(it->second));
  dictionary.erase(it);
}

void TaskManager::ClaimSent(const std::string& taskID, float progressAdded) {
  // A value of 0 marks a claim that left the day's progress alone; it is still pending and can be
  // undone.
  pendingClaims_[taskID] = progressAdded;
}

void TaskManager::ClaimPaid(const std::string& taskID) {
  pendingClaims_.erase(taskID);
}

// Undoes the parts of a claim in turn: the claimed mark, the progress it added and the removal of
// the task object.
void TaskManager::ClaimFailed(const std::string& taskID) {
  auto pending = pendingClaims_.find(taskID);
  if (pending == pendingClaims_.end()) return;
  const float added = pending->second;
  // Erased before the undoing, so a second failure report for the same claim finds nothing and
  // takes no progress away twice.
  pendingClaims_.erase(pending);
  auto& c = Global::Inst()->userData.cUserData;
  const std::optional<int32_t> id = platform::ParseDecimal<int32_t>(taskID);
  if (auto it = id ? c.gDailyTaskReceiveArr.find(*id) : c.gDailyTaskReceiveArr.end();
      it != c.gDailyTaskReceiveArr.end() && it->second == 1) {
    it->second = 0;
    Fram::Utils::SaveLocalGameData();
  }
  if (added > 0) {
    // If the claim took progress from 0.4 to 0.6, this sends 0.4 again. The floor of 0 covers
    // progress that has become smaller than the added share in the meantime.
    const float back = std::max(0.0f, c.TaskProgress - added);
    MessageManager::Inst()->DispatchMsg(EventMsgID::EVENT_GAME_REFRETASKPROGRESS, {back});
    MessageManager::Inst()->DispatchMsg(EventMsgID::EVENT_GAME_REFRETASK, {back});
  }
  // The task object again: its row shows it finished and claimable.
  GetTask(taskID);
}

// Only informs the handlers; the task stays in the dictionary and can still be finished.
void TaskManager::CancelTask(TaskEventArgs& e) {
  cancelEvent.Invoke(this, e);
}

}  // namespace game
