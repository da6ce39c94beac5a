// A batch of value-producing tasks with one completion. Each task is called with
// the queue and its id (0, 1, 2, … in queue order) and answers, now or later, with
// AddValue(id, value); once every task has answered, the completion gets all values in task
// order. The audio manager reads [name, volume] pairs from the configuration reader this way.
//
//   TaskQueue / TaskQueueMgr            what the game uses (boxed values; counters reset
//                                       when Execute returns)
//   TaskQueueOf<T> / TaskQueueMgrOf<T>  the generic twin: values of one type, counters kept
//                                       after a batch
//
// Main thread only.
#pragma once

#include <any>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <utility>
#include <vector>

#include "core/IReader.h"
#include "core/Singleton.h"

namespace game {

namespace detail {
void LogTooManyAnswers();                            // "AddValue执行次数过多"
void LogAnswerOutOfRange(int32_t id, size_t count);  // an id no task of the batch had
void LogNoReader();                                  // AddQueue's function gave no reader
}  // namespace detail

// The shared body of the two queues; Self is the queue type the tasks receive.
template <class Self, class V, bool ResetAfterBatch>
class BasicTaskQueue {
 public:
  using Values = std::vector<V>;
  using Task = std::function<void(Self& queue, int32_t id)>;
  using Complete = std::function<void(const Values& values)>;

  void Add(Task task) { _tasks.push_back(std::move(task)); }

  // Starts a batch of every queued task: one value slot per task, then each task is taken
  // from the queue and called with its id. Tasks that answer at once complete the batch
  // inside Execute.
  void Execute(Complete complete) {
    _onComplete = std::move(complete);
    _values = Values(_tasks.size());
    while (!_tasks.empty()) {
      _id += 1;
      Task task = std::move(_tasks.front());
      _tasks.pop_front();
      if (task) task(static_cast<Self&>(*this), _id);
    }
    if constexpr (ResetAfterBatch) {
      _addValueTimes = 0;
      _id = -1;
    }
  }

  // The answer of task `id`. The answer that makes the count equal to the number of slots
  // calls the completion; any answer beyond that logs "AddValue执行次数过多".
  void AddValue(int32_t id, V value) {
    _addValueTimes += 1;
    if (id >= 0 && static_cast<size_t>(id) < _values.size())
      _values[static_cast<size_t>(id)] = std::move(value);
    else
      detail::LogAnswerOutOfRange(id, _values.size());
    const size_t answers = static_cast<size_t>(_addValueTimes);
    if (answers == _values.size()) {
      // Copies, so a completion that starts the next batch does not pull them away.
      if (auto complete = _onComplete) complete(Values(_values));
    } else if (answers > _values.size()) {
      detail::LogTooManyAnswers();
    }
  }

  size_t TaskCount() const { return _tasks.size(); }
  int32_t addValueTimes() const { return _addValueTimes; }
  int32_t id() const { return _id; }

 private:
  std::deque<Task> _tasks;
  Values _values;
  int32_t _addValueTimes = 0;
  int32_t _id = -1;  // last id handed out; -1 when idle
  Complete _onComplete;
};

class TaskQueue final : public BasicTaskQueue<TaskQueue, std::any, true> {};

template <class T>
class TaskQueueOf final : public BasicTaskQueue<TaskQueueOf<T>, T, false> {};

namespace detail {
// A task that asks the reader from getReader() for a T and answers with it (boxed in V).
template <class T, class Queue>
typename Queue::Task ReaderTask(std::function<IReader*()> getReader) {
  return [getReader = std::move(getReader)](Queue& queue, int32_t id) {
    IReader* reader = getReader ? getReader() : nullptr;
    if (!reader) return LogNoReader();
    reader->Get<T>([&queue, id](T value) { queue.AddValue(id, std::move(value)); });
  };
}
}  // namespace detail

// The game's one shared task queue.
class TaskQueueMgr final : public NormalSingleton<TaskQueueMgr> {
 public:
  using ReaderSource = std::function<IReader*()>;

  // Appends a task that calls getReader and asks the reader for a T (IReader::Get); the
  // value answers the task, boxed.
  template <class T>
  void AddQueue(ReaderSource getReader) {
    _queue.Add(detail::ReaderTask<T, TaskQueue>(std::move(getReader)));
  }
  void Execute(TaskQueue::Complete complete);

  TaskQueue& queue() { return _queue; }

 private:
  friend class NormalSingleton<TaskQueueMgr>;
  TaskQueueMgr() = default;

  TaskQueue _queue;
};

template <class T>
class TaskQueueMgrOf final : public NormalSingleton<TaskQueueMgrOf<T>> {
 public:
  using ReaderSource = std::function<IReader*()>;

  void AddQueue(ReaderSource getReader) {
    _queue.Add(detail::ReaderTask<T, TaskQueueOf<T>>(std::move(getReader)));
  }
  void Execute(typename TaskQueueOf<T>::Complete complete) { _queue.Execute(std::move(complete)); }

  TaskQueueOf<T>& queue() { return _queue; }

 private:
  friend class NormalSingleton<TaskQueueMgrOf<T>>;
  TaskQueueMgrOf() = default;

  TaskQueueOf<T> _queue;
};

}  // namespace game
