#include "core/Loom.h"

#include <atomic>
#include <exception>
#include <string>
#include <thread>
#include <utility>

#include "core/ProcessState.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

namespace game {

namespace {
// Put back by the process reset (tests).
const ProcessStateEntry kProcessReset([] { Loom::ResetForTests(); });
}  // namespace

bool Loom::isInitialized = false;
platform::Ref<Loom> Loom::_ins;
std::mutex Loom::noDelayLock;
std::vector<Loom::NoDelayedQueueItem> Loom::listNoDelayActions;
std::mutex Loom::delayedLock;
std::vector<Loom::DelayedQueueItem> Loom::listDelayedActions;

namespace {

// The game clock is the main thread's: another thread reads the value the main thread last
// published (at Initialize and at the start of every Loom pass) instead of racing on it.
std::atomic<std::thread::id> mainThread{};
std::atomic<double> publishedClock{0};

double GameClockNow() {
  if (std::this_thread::get_id() == mainThread.load(std::memory_order_relaxed))
    return platform::Time::timeAsDouble();
  return publishedClock.load(std::memory_order_acquire);
}

void PublishClock() {
  publishedClock.store(platform::Time::timeAsDouble(), std::memory_order_release);
}

}  // namespace

void Loom::Initialize() {
  if (isInitialized || !platform::Application::isPlaying()) return;
  isInitialized = true;
  mainThread.store(std::this_thread::get_id(), std::memory_order_relaxed);
  PublishClock();
  auto* obj = platform::GameObject::Create("Loom");
  _ins = platform::Ref<Loom>(obj->AddComponent<Loom>());
  platform::DontDestroyOnLoad(obj);
}

void Loom::QueueOnMainThread(Action action, std::any parameter) {
  QueueOnMainThread(std::move(action), std::move(parameter), 0);
}

void Loom::QueueOnMainThread(Action action, std::any parameter, float time) {
  if (time != 0) {
    const double due = GameClockNow() + time;
    std::lock_guard lock(delayedLock);
    listDelayedActions.push_back({std::move(action), std::move(parameter), due});
  } else {
    std::lock_guard lock(noDelayLock);
    listNoDelayActions.push_back({std::move(action), std::move(parameter)});
  }
}

void Loom::ResetForTests() {
  {
    std::lock_guard lock(noDelayLock);
    listNoDelayActions.clear();
  }
  {
    std::lock_guard lock(delayedLock);
    listDelayedActions.clear();
  }
  isInitialized = false;
  _ins = nullptr;
  mainThread.store(std::thread::id{}, std::memory_order_relaxed);
  publishedClock.store(0);
}

void Loom::Run(const Action& action, const std::any& param) {
  // One failing action must not take the frame, or the actions queued after it, down.
  try {
    if (action) action(param);
  } catch (const std::exception& e) {
    platform::Debug::LogError(std::string("Loom: a queued action threw: ") + e.what());
  } catch (...) {
    platform::Debug::LogError("Loom: a queued action threw");
  }
}

void Loom::Update() {
  PublishClock();

  // 1. Everything queued without delay, in the order queued. The swap hands the list the
  //    working copy's storage, so a steady stream of entries allocates nothing.
  currentActions.clear();
  {
    std::lock_guard lock(noDelayLock);
    if (!listNoDelayActions.empty()) currentActions.swap(listNoDelayActions);
  }
  for (auto& item : currentActions) Run(item.action, item.param);
  currentActions.clear();

  // 2. Every delayed entry that is due, in list order.
  currentDelayed.clear();
  {
    std::lock_guard lock(delayedLock);
    if (!listDelayedActions.empty()) {
      const double now = platform::Time::timeAsDouble();
      auto keep = listDelayedActions.begin();
      for (auto it = listDelayedActions.begin(); it != listDelayedActions.end(); ++it) {
        if (it->time <= now) {
          currentDelayed.push_back(std::move(*it));
        } else {
          if (keep != it) *keep = std::move(*it);
          ++keep;
        }
      }
      listDelayedActions.erase(keep, listDelayedActions.end());
    }
  }
  for (auto& item : currentDelayed) Run(item.action, item.param);
  currentDelayed.clear();
}

}  // namespace game
