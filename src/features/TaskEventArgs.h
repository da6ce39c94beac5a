// The argument of the task events, and the event type: an ordered list of handlers taking the
// sender and the argument.
#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/Delegate.h"

namespace game {

struct TaskEventArgs {
  std::string taskID;  // the task
  std::string id;      // the condition id (the task id)
  int32_t amount = 0;
  int32_t totalAmount = 0;
  std::string reawrdType;  // "D" diamonds, "E" experience
};

using TaskEvent = platform::MulticastDelegate<void(void* sender, TaskEventArgs& e)>;

}  // namespace game
