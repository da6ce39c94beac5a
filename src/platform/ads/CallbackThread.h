// The thread on which the ad SDK stand-in delivers its listener callbacks, as a phone's SDK
// calls from a thread of its own. The frame hook hands over the events that are due and
// waits until they have run, so the order of events and frames stays the same every run; the
// callbacks themselves never run on the main thread.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

class CallbackThread {
 public:
  CallbackThread();
  ~CallbackThread();
  CallbackThread(const CallbackThread&) = delete;
  CallbackThread& operator=(const CallbackThread&) = delete;

  // Runs every callback on the thread, in order, and returns when the last one is done. A
  // callback that throws is logged and the rest still run.
  void RunAll(std::vector<std::function<void()>> callbacks);
  std::thread::id id() const { return thread_.get_id(); }

 private:
  void Loop();

  std::mutex mutex_;
  std::condition_variable wake_, done_;
  std::vector<std::function<void()>> work_;
  bool busy_ = false;
  bool stop_ = false;
  std::thread thread_;
};

}  // namespace platform
