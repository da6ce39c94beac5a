// The main-thread queue: any thread queues an action with a parameter, at once or
// after some seconds of game time, and the one `Loom` component runs it on the main thread in
// a later frame's Update.
//
//   Loom::Initialize();                                   // once, from the game manager
//   Loom::QueueOnMainThread([](const std::any& p) { … }, result);         // next frame
//   Loom::QueueOnMainThread([](const std::any& p) { … }, result, 0.5f);   // ≥ 0.5 s later
#pragma once

#include <any>
#include <functional>
#include <mutex>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace game {

class Loom final : public platform::Component {
 public:
  using Action = std::function<void(const std::any& parameter)>;

  // Only when not yet initialised and the application is running: makes the scene object
  // "Loom" with the one Loom component, kept across scene loads. Main thread.
  static void Initialize();

  // From any thread. Time 0: run in the next frame's pass; otherwise in the first frame whose
  // game clock is at or after now + time. Queued entries wait until a Loom runs.
  static void QueueOnMainThread(Action action, std::any parameter);
  static void QueueOnMainThread(Action action, std::any parameter, float time);

  static bool IsInitialized() { return isInitialized; }
  // The instance, or none before Initialize or after its object was destroyed.
  static Loom* Instance() { return _ins.get(); }
  // Forgets the instance and every queued entry, so a test's fresh engine can initialise
  // again (the game never calls it).
  static void ResetForTests();

 protected:
  void Update() override;

 private:
  struct NoDelayedQueueItem {
    Action action;
    std::any param;
  };
  struct DelayedQueueItem {
    Action action;
    std::any param;
    double time;  // game clock at which it is due
  };

  static void Run(const Action& action, const std::any& param);

  static bool isInitialized;
  static platform::Ref<Loom> _ins;
  // The queued entries live beside the instance, not in it, so a producer thread never
  // touches the component (which the main thread may destroy). Each list has its own lock,
  // held only while entries are added, copied or removed.
  static std::mutex noDelayLock;
  static std::vector<NoDelayedQueueItem> listNoDelayActions;
  static std::mutex delayedLock;
  static std::vector<DelayedQueueItem> listDelayedActions;

  // Working copies, run outside the locks (main thread only).
  std::vector<NoDelayedQueueItem> currentActions;
  std::vector<DelayedQueueItem> currentDelayed;
};

}  // namespace game
