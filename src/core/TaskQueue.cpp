/*
 * Holds the non-template parts of the task queues: three error logs that the header's templates
 * call, and the shared queue's Execute, which moves the completion on into the batch without
 * keeping a copy.
 */
#include "core/TaskQueue.h"

#include <string>

#include "platform/engine/Log.h"

namespace game {

namespace detail {

void LogTooManyAnswers() {
  platform::Debug::LogError("AddValue执行次数过多");
}

void LogAnswerOutOfRange(int32_t id, size_t count) {
  platform::Debug::LogError("TaskQueue.AddValue: id " + std::to_string(id) +
                            " is not a task of the batch (" + std::to_string(count) +
                            " value slots)");
}

void LogNoReader() {
  platform::Debug::LogError("TaskQueueMgr.AddQueue: no reader to ask");
}

}  // namespace detail

void TaskQueueMgr::Execute(TaskQueue::Complete complete) {
  _queue.Execute(std::move(complete));
}

}  // namespace game
