// The daily task view "UI/MIDDLE_UI/DailyTaskView": one row per task, the day's progress bar
// with its five chests, and the time left until the tasks reset.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/MessageSystem.h"
#include "features/TaskEventArgs.h"
#include "features/TaskItem.h"
#include "platform/engine/Component.h"
#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "ui/ControllerBase.h"
#include "ui/ViewBase.h"

namespace game {

// The row list on "parent/taskTable": makes the rows and pays claimed rewards.
class DailyTaskItem : public platform::Component {
 public:
  DailyTaskItem() { SetReceivesFrameHooks(false); }
  DailyTaskItem(const DailyTaskItem& o) : platform::Component(o) { SetReceivesFrameHooks(false); }

  void Init();
  void AddItem(void* sender, TaskEventArgs& e);
  void RemoveItem(void* sender, TaskEventArgs& e);
  TaskItem* Row(const std::string& taskID);

 protected:
  void OnDestroy() override;

 private:
  void MakeRow(const std::string& taskID);
  platform::Ref<platform::GameObject> _template;
  std::map<std::string, platform::Ref<TaskItem>> _rows;
};

// The controller half on "parent/taskTable" (the rows need nothing more of it).
class DailyTaskItemController : public platform::Component {
 public:
  DailyTaskItemController() { SetReceivesFrameHooks(false); }
  DailyTaskItemController(const DailyTaskItemController& o) : platform::Component(o) {
    SetReceivesFrameHooks(false);
  }
};

// One chest of the progress bar, opened with a rewarded video once the day's progress
// reaches its threshold.
class ProgressRewad : public platform::Component {
 public:
  static constexpr platform::Color disable{159 / 255.0f, 159 / 255.0f, 159 / 255.0f, 1};
  static constexpr platform::Color enable{1, 1, 1, 1};

  ProgressRewad() { SetReceivesFrameHooks(false); }
  ProgressRewad(const ProgressRewad& o) : platform::Component(o) { SetReceivesFrameHooks(false); }

  void SetValue(float threshold);
  void Refresh(float progress);
  void Click();

  float value = 0;
  float dataValue = 0;
  platform::Ref<platform::Image> reward;
  platform::Ref<platform::Button> rewardBtn;
  platform::Ref<platform::Text> numText;
  bool isComplete = false;

 private:
  void FindParts();
  void Opened();
  void SetOpen(bool open);
  bool _partsFound = false;
};

class DailyTaskView final : public ViewBase {
 public:
  DailyTaskView() = default;
  DailyTaskView(const DailyTaskView& o) : ViewBase(o) {}

  platform::Ref<DailyTaskItem> taskTable;
  platform::Ref<platform::Text> timeTex;

 protected:
  void InitChild() override;
  void Update() override;
};

class DailyTaskViewController final : public ControllerBase {
 public:
  DailyTaskViewController() = default;
  DailyTaskViewController(const DailyTaskViewController& o) : ControllerBase(o) {}

  void RefreshTaskProgress(const MsgArgs& args);
  void Close();

  platform::Ref<platform::Slider> taskRawardProgress;
  platform::Ref<platform::GameObject> parent;
  float sliderWidth = 0;
  std::vector<platform::Ref<ProgressRewad>> progressRewads;
  std::vector<std::function<void(float)>> callBack;

 protected:
  void InitChild() override;
  void OnDestroy() override;
};

}  // namespace game
