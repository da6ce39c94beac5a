/*
 * Shows the daily tasks as rows and the day's progress as a bar with five chests. Rows are copied
 * from a hidden template and follow TaskManager's events, while the chests follow the progress
 * message, which the controller rounds and passes on to the bar and to each chest. Whether a chest
 * was claimed is kept in the client data, in a map keyed by threshold, so the chests read it again
 * at every refresh. A tap on an open chest plays a reward video, and only that video's callback
 * marks the chest as claimed.
 */
#include "features/DailyTaskView.h"

#include <cmath>
#include <cstdio>

#include "core/EventMsgID.h"
#include "core/MessageManager.h"
#include "core/TimeUtil.h"
#include "features/FeatureHooks.h"
#include "features/TaskManager.h"
#include "features/TaskRewardPay.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/ui/RectTransform.h"
#include "state/Global.h"
#include "ui/UILayer.h"
#include "ui/UIManager.h"

namespace game {

using platform::Debug;

namespace {
CUserData& Client() {
  return Global::Inst()->userData.cUserData;
}
// The chest thresholds are the keys 0.2 … 1.0 of the chest map; found by value, not by bits.
int32_t* ChestMark(float threshold) {
  // A computed 3/5 and a stored 0.6 may differ in their last bits. The tolerance absorbs that and
  // is far smaller than the 0.2 between two chests, so it cannot pick a neighbour.
  for (auto& [key, mark] : Client().gDailyTaskProgressClickArr)
    if (std::fabs(key - threshold) < 1e-4f) return &mark;
  return nullptr;
}
}  // namespace

// ---- Rows -------------------------------------------------------------------------------------

void DailyTaskItem::Init() {
  _template = platform::Ref<platform::GameObject>(gameObject()->FindChild("Viewport/Content/Item"));
  if (!_template) {
    Debug::LogError("DailyTaskItem: 缺少 Viewport/Content/Item");
    return;
  }
  // The template itself is not a task; it stays hidden and only its copies are shown.
  _template->SetActive(false);
  auto* m = TaskManager::Inst();
  m->getEvent.Add(TaskEvent::Callback::Bind<&DailyTaskItem::AddItem>(this));
  m->rewardEvent.Add(TaskEvent::Callback::Bind<&DailyTaskItem::RemoveItem>(this));
  m->cancelEvent.Add(TaskEvent::Callback::Bind<&DailyTaskItem::RemoveItem>(this));
  if (!Global::Inst()->taskList) return;
  // The loop walks a copy, so a change to the task list during Check cannot break the iteration.
  std::vector<TaskModel> records = Global::Inst()->taskList->taskModels;
  for (const auto& record : records) {
    const std::string id = std::to_string(record.taskID);
    // The row is made before the check, so an event raised by it finds the row in place.
    MakeRow(id);
    MesManager::Inst()->Check(id, record.nowAmount, record.targetAmount);
  }
}

void DailyTaskItem::OnDestroy() {
  // Each removal repeats a binding made in Init; a callback left behind would run on a destroyed
  // object.
  auto* m = TaskManager::Inst();
  m->getEvent.Remove(TaskEvent::Callback::Bind<&DailyTaskItem::AddItem>(this));
  m->rewardEvent.Remove(TaskEvent::Callback::Bind<&DailyTaskItem::RemoveItem>(this));
  m->cancelEvent.Remove(TaskEvent::Callback::Bind<&DailyTaskItem::RemoveItem>(this));
}

void DailyTaskItem::MakeRow(const std::string& taskID) {
  if (!_template) return;
  // A task that already has a row keeps it, and only the link to the task is renewed below.
  TaskItem* row = Row(taskID);
  if (!row) {
    platform::GameObject* copy =
        platform::Instantiate(_template.get(), _template->transform()->parent());
    copy->SetName("Item" + taskID);
    copy->SetActive(true);
    row = copy->AddComponent<TaskItem>();
    _rows[taskID] = platform::Ref<TaskItem>(row);
  }
  row->Init(TaskManager::Inst()->Find(taskID));
}

void DailyTaskItem::AddItem(void*, TaskEventArgs& e) {
  // A rebuild (the day change) makes the tasks again: their rows are linked anew, not doubled.
  MakeRow(e.taskID);
  if (TaskItem* row = Row(e.taskID); row && row->task && !row->task->taskConditions.empty()) {
    const auto& c = row->task->taskConditions.front();
    // The first condition alone decides: 3 of 3 is finished, 2 of 3 is not.
    row->Finish(c.nowAmount >= c.targetAmount, e.taskID);
  }
}

void DailyTaskItem::RemoveItem(void*, TaskEventArgs& e) {
  // The row stays in the list; the event only goes on to the payment.
  PayTaskReward(e);
}

TaskItem* DailyTaskItem::Row(const std::string& taskID) {
  auto it = _rows.find(taskID);
  // Null both for an unknown task and for a row whose object is gone, so MakeRow builds a new one
  // in either case.
  return it == _rows.end() ? nullptr : it->second.get();
}

// ---- Chests -----------------------------------------------------------------------------------

void ProgressRewad::FindParts() {
  // SetValue may run more than once, and a second pass would add a second click listener, so that
  // one tap would count twice.
  if (_partsFound) return;
  _partsFound = true;
  if (platform::GameObject* red = gameObject()->FindChild("red")) {
    reward = platform::Ref<platform::Image>(red->GetComponent<platform::Image>());
    rewardBtn = platform::Ref<platform::Button>(red->GetComponent<platform::Button>());
    if (rewardBtn) rewardBtn->onClick.AddListener([this] { Click(); });
  }
  numText = gameObject()->FindChildComponent<platform::Text>("num");
}

void ProgressRewad::SetValue(float threshold) {
  FindParts();
  value = threshold;
  dataValue = Client().TaskProgress;
  int32_t* mark = ChestMark(threshold);
  if (!mark) {
    // A threshold missing from the map is entered as 0, not claimed, and then looked up again to
    // get a pointer to the new entry.
    Client().gDailyTaskProgressClickArr[threshold] = 0;
    mark = ChestMark(threshold);
  }
  isComplete = mark && *mark == 1;
  // Rounded, not cut off: a product of 59.999 has to show as 60, not 59.
  if (numText) numText->SetText(std::to_string(static_cast<int>(std::lround(threshold * 100))));
  Refresh(dataValue);
}

void ProgressRewad::SetOpen(bool open) {
  if (rewardBtn) rewardBtn->SetInteractable(open);
  if (reward) {
    // A closed chest also stops catching touches, besides being disabled and tinted.
    reward->raycastTarget = open;
    reward->SetColor(open ? enable : disable);
  }
}

void ProgressRewad::Refresh(float progress) {
  dataValue = progress;
  // A chest claimed today stays closed, also after a day change re-opened the map.
  int32_t* mark = ChestMark(value);
  isComplete = mark && *mark == 1;
  // The small margin lets a progress of 0.59999 open the 0.6 chest; Click uses the same margin, so
  // an open chest also accepts its tap.
  if (progress + 1e-4f >= value && !isComplete) {
    Debug::Log("可以领取奖励了  " + std::to_string(value));
    SetOpen(true);
  } else {
    SetOpen(false);
  }
}

void ProgressRewad::Click() {
  if (isComplete || dataValue + 1e-4f < value) return;
  // Only the last chest, at 1.0, uses the video event; those at 0.2 to 0.8 use the normal one.
  const sEventType type =
      value >= 1.0f - 1e-4f ? sEventType::DailyTaskRewardVideo : sEventType::DailyTaskNormalReward;
  auto& play = FeatureHooks::Get().playRewardVideo;
  if (!play) {
    Debug::LogWarning("没有可播放的激励视频");
    return;
  }
  platform::Ref<ProgressRewad> self(this);
  // The chest is marked in the callback, not here, so it can still be claimed when the callback
  // does not come.
  play(type, [self] {
    if (self) self->Opened();
  });
}

void ProgressRewad::Opened() {
  // The mark goes into the client data, where the next Refresh finds it and keeps the chest
  // closed.
  if (int32_t* mark = ChestMark(value)) *mark = 1;
  isComplete = true;
  SetOpen(false);
  MessageManager::Inst()->DispatchMsg(EventMsgID::EVENT_GAME_REFREUSER, {});
}

// ---- View -------------------------------------------------------------------------------------

void DailyTaskView::InitChild() {
  if (platform::GameObject* table = gameObject()->FindChild("parent/taskTable")) {
    DailyTaskItem* rows = table->GetOrAddComponent<DailyTaskItem>();
    taskTable = platform::Ref<DailyTaskItem>(rows);
    rows->Init();
  }
  if (UiUtilData* time = Util()->Get("parent/Time")) timeTex = time->Text;
}

void DailyTaskView::Update() {
  // Rewritten every frame while the view is visible, as the text counts towards the start of
  // tomorrow.
  if (timeTex && gameObject()->activeInHierarchy())
    timeTex->SetText(TimeUtil::GetTomorrowBeginTimeString());
}

// ---- Controller -------------------------------------------------------------------------------

void DailyTaskViewController::InitChild() {
  if (platform::GameObject* table = gameObject()->FindChild("parent/taskTable"))
    table->GetOrAddComponent<DailyTaskItemController>();
  if (UiUtilData* bar = Util()->Get("parent/rewardProgress")) {
    taskRawardProgress = bar->Slider;
    // Read before the chests are made, because their positions below are fractions of this width.
    if (bar->RectTrans) sliderWidth = bar->RectTrans->rect().width;
  }
  if (UiUtilData* close = Util()->Get("parent/Close"))
    close->AddButtonClick(platform::Delegate<void()>::Bind<&DailyTaskViewController::Close>(this));
  MessageManager::Inst()->AddListener(
      EventMsgID::EVENT_GAME_REFRETASKPROGRESS,
      MsgCallback::Bind<&DailyTaskViewController::RefreshTaskProgress>(this));

  platform::GameObject* chests = gameObject()->FindChild("parent/rewardProgress/parent");
  parent = platform::Ref<platform::GameObject>(chests);
  platform::GameObject* small = chests ? chests->FindChild("small") : nullptr;
  platform::GameObject* big = chests ? chests->FindChild("big") : nullptr;
  // Both patterns are hidden first; each copy is switched on only after its threshold and position
  // are set.
  if (small) small->SetActive(false);
  if (big) big->SetActive(false);
  // Without both patterns no chest is made. The first four copies are small, at 0.2, 0.4, 0.6 and
  // 0.8, and the fifth is the big one at 1.0.
  for (int i = 0; i < 5 && small && big; ++i) {
    platform::GameObject* copy = platform::Instantiate(i == 4 ? big : small, chests->transform());
    copy->SetName("chest" + std::to_string(i + 1));
    auto* chest = copy->AddComponent<ProgressRewad>();
    chest->SetValue(static_cast<float>(i + 1) / 5.0f);
    platform::Ref<ProgressRewad> ref(chest);
    // Holds a reference instead of a bare pointer, so a chest that is gone is skipped.
    callBack.push_back([ref](float progress) {
      if (ref) ref->Refresh(progress);
    });
    progressRewads.push_back(ref);
    if (auto* rt = dynamic_cast<platform::RectTransform*>(copy->transform()))
      rt->SetAnchoredPosition({sliderWidth / 5.0f * static_cast<float>(i + 1), 0});
    copy->SetActive(true);
  }
  if (taskRawardProgress) taskRawardProgress->SetValueWithoutNotify(Client().TaskProgress);
}

void DailyTaskViewController::OnDestroy() {
  MessageManager::Inst()->RemoveListener(
      EventMsgID::EVENT_GAME_REFRETASKPROGRESS,
      MsgCallback::Bind<&DailyTaskViewController::RefreshTaskProgress>(this));
}

void DailyTaskViewController::RefreshTaskProgress(const MsgArgs& args) {
  // The message may carry the new progress as its first argument; without a float there, the
  // client data's value is used.
  const float raw = TryArgAs<float>(args, 0).value_or(Client().TaskProgress);
  // Rounded to hundredths, so a sum such as 0.599999 reaches the bar and the chests as 0.6.
  const float value = std::round(raw * 100.0f) / 100.0f;
  if (taskRawardProgress) taskRawardProgress->SetValueWithoutNotify(value);
  for (auto& refresh : callBack) refresh(value);
}

void DailyTaskViewController::Close() {
  UIManager::Inst()->HideView(UIPath::DAILYTASKVIEW);
}

}  // namespace game
