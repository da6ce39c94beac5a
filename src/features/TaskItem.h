// One row of the daily task view: the task's text, its progress bar, its reward and the claim
// button with its state picture. Finished tasks rise to the top of the list, claimed ones
// sink to the bottom.
#pragma once

#include <string>

#include "features/LTask.h"
#include "platform/engine/Component.h"
#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace game {

// The bar of a row: the filled image of the node's child "value".
class TaskItemProcess : public platform::Component {
 public:
  TaskItemProcess() { SetReceivesFrameHooks(false); }
  TaskItemProcess(const TaskItemProcess& o) : platform::Component(o) {
    SetReceivesFrameHooks(false);
  }
  void Init();
  void SetValue(float fraction);
  platform::Ref<platform::Image> slider;
};

// The reward of a row: its picture, amount and experience picture.
class TaskItemReward : public platform::Component {
 public:
  TaskItemReward() { SetReceivesFrameHooks(false); }
  TaskItemReward(const TaskItemReward& o) : platform::Component(o) { SetReceivesFrameHooks(false); }
  void Init();
  void SetReward(const std::string& rewardType, int32_t amount);
  platform::Ref<platform::Image> img;
  platform::Ref<platform::Text> amount;
  platform::Ref<platform::Image> expImg;
};

class TaskItem : public platform::Component, public ITaskRow {
 public:
  static constexpr const char* notSuccess = "WeiDaBiao";
  static constexpr const char* Success = "LingQu";
  static constexpr const char* Taken = "TaskYiLingQu";
  static constexpr const char* kExpPicture = "JingYan";

  TaskItem() { SetReceivesFrameHooks(false); }
  TaskItem(const TaskItem& o) : platform::Component(o) { SetReceivesFrameHooks(false); }
  ~TaskItem() override;

  // Finds the parts (once) and shows `task`, linking the two both ways.
  void Init(LTask* task);
  // The claim button.
  void Reward();
  void ShowFinish();

  void SetProgress(float fraction) override;
  void Finish(bool finished, const std::string& taskID) override;
  void Unlink(LTask* gone) override;

  LTask* task = nullptr;
  std::string taskID;
  platform::Ref<platform::Text> description;
  platform::Ref<platform::Image> buttonImg;
  platform::Ref<platform::Button> rewardBtn;
  platform::Ref<platform::Button> itemBtn;
  platform::Ref<TaskItemProcess> progress;
  platform::Ref<TaskItemReward> reward;

 private:
  bool _partsFound = false;
};

}  // namespace game
