// The daily task table "Data/task", also the shape of the player's task save file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/records/RecordJson.h"

namespace game {

struct TaskModel {
  int32_t taskID = 0;  // 20000 is the rewarded-video task; animal kind ids are collections
  std::string taskName;
  std::string taskDescription;
  int32_t targetAmount = 0;
  int32_t rawardAmount = 0;
  int32_t nowAmount = 0;     // 0 in the table; the count so far in the save file
  int32_t taskProgress = 0;  // percent of the daily progress bar earned by claiming
  std::string rewardType;    // "D" diamonds, "E" experience

  bool operator==(const TaskModel&) const = default;
};
IDLEFARM_JSON_RECORD(TaskModel);

struct TaskList {
  std::vector<TaskModel> taskModels;

  bool operator==(const TaskList&) const = default;
};
IDLEFARM_JSON_RECORD(TaskList);

}  // namespace game
