/*
 * Writes a log line when a task is received, finished, rewarded or cancelled. Init hooks the four
 * handlers onto the task manager's events, and it has to run before the task objects are made, or
 * the lines for receiving them are lost.
 */
#include "features/Notification.h"

#include "features/TaskManager.h"
#include "platform/engine/Log.h"

namespace game {

namespace {
void OnGet(void*, TaskEventArgs& e) {
  platform::Debug::Log("接受任务" + e.taskID);
}
void OnFinish(void*, TaskEventArgs& e) {
  platform::Debug::Log("完成任务" + e.taskID);
}
// Runs once for each reward of a claimed task: e.id is the reward's id here, while e.taskID names
// the task.
void OnReward(void*, TaskEventArgs& e) {
  platform::Debug::Log("奖励物品" + e.id + "数量" + std::to_string(e.amount) + e.taskID);
}
void OnCancel(void*, TaskEventArgs& e) {
  platform::Debug::Log("取消任务" + e.taskID);
}
}  // namespace

void Notification::Init() {
  auto* m = TaskManager::Inst();
  // Bound to free functions, so a second Init finds them and adds nothing.
  const TaskEvent::Callback get = TaskEvent::Callback::Bind<&OnGet>();
  const TaskEvent::Callback finish = TaskEvent::Callback::Bind<&OnFinish>();
  const TaskEvent::Callback reward = TaskEvent::Callback::Bind<&OnReward>();
  const TaskEvent::Callback cancel = TaskEvent::Callback::Bind<&OnCancel>();
  if (!m->getEvent.Contains(get)) m->getEvent.Add(get);
  if (!m->finishEvent.Contains(finish)) m->finishEvent.Add(finish);
  if (!m->rewardEvent.Contains(reward)) m->rewardEvent.Add(reward);
  if (!m->cancelEvent.Contains(cancel)) m->cancelEvent.Add(cancel);
}

}  // namespace game
