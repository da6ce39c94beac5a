/*
 * Hands batches of callbacks to one worker thread and blocks the caller until the batch has run.
 * The handshake is busy_, guarded by mutex_: RunAll sets it along with the work, and Loop clears
 * it after the last callback.
 */
#include "platform/ads/CallbackThread.h"

#include <exception>
#include <string>

#include "platform/engine/Log.h"

namespace platform {

// thread_ is declared last, so the mutex and flags exist before Loop uses them.
CallbackThread::CallbackThread() : thread_([this] { Loop(); }) {}

CallbackThread::~CallbackThread() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

void CallbackThread::RunAll(std::vector<std::function<void()>> callbacks) {
  if (callbacks.empty()) return;
  std::unique_lock lock(mutex_);
  done_.wait(lock, [this] { return !busy_; });
  work_ = std::move(callbacks);
  busy_ = true;
  wake_.notify_one();
  done_.wait(lock, [this] { return !busy_; });
}

void CallbackThread::Loop() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stop_ || busy_; });
    if (stop_ && !busy_) return;
    std::vector<std::function<void()>> batch = std::move(work_);
    work_.clear();
    // Callbacks run without the lock, so they never hold up code that needs mutex_.
    lock.unlock();
    for (auto& run : batch) {
      try {
        run();
      } catch (const std::exception& e) {
        Debug::LogError(std::string("ad SDK listener failed: ") + e.what());
      }
    }
    lock.lock();
    busy_ = false;
    done_.notify_all();
  }
}

}  // namespace platform
