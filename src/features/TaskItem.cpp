/*
 * Shows one daily task as a row and passes a press of its claim button to the task. Init finds the
 * child nodes and links row and task to each other; after that the task drives the bar and button
 * through SetProgress and Finish. Both sides hold raw pointers, so whichever goes first clears the
 * other's link. The button has three states: not finished, claimable and claimed.
 */
#include "features/TaskItem.h"

#include "platform/engine/GameObject.h"
#include "platform/text/Decimal.h"
#include "session/Utils.h"
#include "state/Global.h"
#include "ui/ExtendUtil.h"

namespace game {

namespace {
// Finds the child node, adds the component if it is not there yet and runs its Init. A missing
// node gives an empty reference, which is why the row tests progress and reward before use.
template <class T>
platform::Ref<T> Attach(platform::GameObject* root, const char* path) {
  platform::GameObject* node = root->FindChild(path);
  if (!node) return {};
  T* c = node->GetOrAddComponent<T>();
  c->Init();
  return platform::Ref<T>(c);
}
}  // namespace

// ---- Bar and reward ---------------------------------------------------------------------------

void TaskItemProcess::Init() {
  slider = gameObject()->FindChildComponent<platform::Image>("value");
}

void TaskItemProcess::SetValue(float fraction) {
  if (slider) slider->SetFillAmount(fraction);
}

void TaskItemReward::Init() {
  img = platform::Ref<platform::Image>(gameObject()->GetComponent<platform::Image>());
  amount = gameObject()->FindChildComponent<platform::Text>("amount");
  expImg = gameObject()->FindChildComponent<platform::Image>("ExpImg");
}

void TaskItemReward::SetReward(const std::string& rewardType, int32_t value) {
  if (amount) amount->SetText("x" + std::to_string(value));
  // Only "E" changes the picture; other types keep the one already on the node.
  if (rewardType == "E" && img) img->SetSprite(Fram::Utils::GetSprite(TaskItem::kExpPicture));
}

// ---- Row --------------------------------------------------------------------------------------

TaskItem::~TaskItem() {
  // The task can outlive its row, and its next Check would otherwise call into a destroyed object.
  if (task) task->taskItem = nullptr;
}

// May be called again with another task: the parts and the button action are set up once, while
// the link and the contents are renewed. A null task just unlinks the row.
void TaskItem::Init(LTask* t) {
  if (!_partsFound) {
    _partsFound = true;
    description = gameObject()->FindChildComponent<platform::Text>("description");
    buttonImg = gameObject()->FindChildComponent<platform::Image>("rewardBtn");
    rewardBtn = gameObject()->FindChildComponent<platform::Button>("rewardBtn");
    itemBtn = platform::Ref<platform::Button>(gameObject()->GetComponent<platform::Button>());
    progress = Attach<TaskItemProcess>(gameObject(), "progress");
    reward = Attach<TaskItemReward>(gameObject(), "rewardImg");
    if (rewardBtn)
      ExtendUtil::ButtonAction(rewardBtn.get(), UIAction::Bind<&TaskItem::Reward>(this));
  }
  // Otherwise the former task would go on painting its progress on this row.
  if (task && task != t) task->taskItem = nullptr;
  task = t;
  if (!task) return;
  task->taskItem = this;
  taskID = task->TaskID();
  if (description) description->SetText(task->description);
  if (!task->taskConditions.empty()) {
    const auto& c = task->taskConditions.front();
    // The target test avoids a division by zero. A count of 3 out of 4 gives 0.75, and 7 out of 4
    // is held at 1.
    SetProgress(c.targetAmount > 0 ? std::min(1.0f, c.nowAmount / c.targetAmount) : 0.0f);
  }
  if (reward && !task->taskRewards.empty())
    reward->SetReward(task->rewardType, task->taskRewards.front().amount);
}

void TaskItem::SetProgress(float fraction) {
  if (progress) progress->SetValue(fraction);
}

void TaskItem::Finish(bool finished, const std::string& id) {
  if (!finished) {
    if (buttonImg) buttonImg->SetSprite(Fram::Utils::GetSprite(notSuccess));
    if (rewardBtn) rewardBtn->SetInteractable(false);
    return;
  }
  // A claimed task that is rebuilt from saved data still reports itself as finished, so the claim
  // map decides between the claimable and the claimed look.
  const auto& received = Global::Inst()->userData.cUserData.gDailyTaskReceiveArr;
  const std::optional<int32_t> taskId = platform::ParseDecimal<int32_t>(id);
  if (auto it = taskId ? received.find(*taskId) : received.end();
      it != received.end() && it->second == 1) {
    ShowFinish();
    return;
  }
  if (buttonImg) buttonImg->SetSprite(Fram::Utils::GetSprite(Success));
  if (itemBtn) itemBtn->SetInteractable(false);
  if (rewardBtn) rewardBtn->SetInteractable(true);
  // When several tasks are finished, the one reported last ends up on top.
  transform()->SetAsFirstSibling();
}

void TaskItem::ShowFinish() {
  if (buttonImg) buttonImg->SetSprite(Fram::Utils::GetSprite(Taken));
  if (rewardBtn) rewardBtn->SetInteractable(false);
  transform()->SetAsLastSibling();
}

void TaskItem::Reward() {
  if (!task) return;
  // The member can be cleared while the claim runs, so the pointer is kept locally for the
  // comparison below.
  LTask* claimed = task;
  // The claim removes the task object, which unlinks this row.
  if (!claimed->Reward()) return;
  // The task manager parks a claimed task until the next claim instead of destroying it at once,
  // so the link may still be set. Cutting it here keeps the parked task from calling a row that
  // may be gone by then.
  if (task == claimed) task->taskItem = nullptr;
  task = nullptr;
  ShowFinish();
}

void TaskItem::Unlink(LTask* gone) {
  // The comparison protects the link to a newer task when an older one goes away.
  if (task == gone) task = nullptr;
}

}  // namespace game
