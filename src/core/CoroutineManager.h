// Controllable routines: flows that can be paused, continued, stopped and restarted by id.
//
// A controllable flow is written as a `SteppedRoutine` — a coroutine whose body reads like
// any routine (`co_await WaitForSeconds{1};`, `co_await someTask();`) but which does not
// schedule itself. Each `co_await` in its body ends one *step*: the body stops there and hands
// the wait over. The controller's driver is an ordinary routine on the `CoroutineManager`
// object that advances the body one step, awaits the wait it handed over, and repeats — or,
// while the flow is paused, waits frame by frame without advancing it. Restarting therefore
// continues the body where it stopped; nothing is rewound.
//
//   SteppedRoutine Blink(Image* img) { for (;;) { img->Toggle(); co_await WaitForSeconds{.5f}; } }
//   int id = CoroutineManager::Inst()->Execute(Blink(img), true);
//   CoroutineManager::Inst()->Pause(id);
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "core/Singleton.h"
#include "platform/engine/Routine.h"

namespace game {

namespace detail {

// What a step's wait produced: its value (if any) or its error, handed back to the body.
template <class R>
struct StepSlot {
  std::optional<R> value;
  std::exception_ptr error;
};
template <>
struct StepSlot<void> {
  std::exception_ptr error;
};

template <class W>
decltype(auto) AsAwaiter(W&& w) {
  if constexpr (requires { std::forward<W>(w).operator co_await(); })
    return std::forward<W>(w).operator co_await();
  else if constexpr (requires { operator co_await(std::forward<W>(w)); })
    return operator co_await(std::forward<W>(w));
  else
    return std::forward<W>(w);
}
template <class W>
using AwaitResult = std::decay_t<decltype(AsAwaiter(std::declval<W>()).await_resume())>;

// The wait of one step as an ordinary routine, which the driver awaits.
template <class W, class R>
platform::Routine AwaitOne(W w, std::shared_ptr<StepSlot<R>> slot) {
  try {
    if constexpr (std::is_void_v<R>)
      co_await std::move(w);
    else
      slot->value.emplace(co_await std::move(w));
  } catch (...) {
    slot->error = std::current_exception();
  }
}

template <class R>
struct StepAwaiter {
  std::shared_ptr<StepSlot<R>> slot;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<>) const noexcept {}
  R await_resume() {
    if (slot->error) std::rethrow_exception(slot->error);
    if constexpr (!std::is_void_v<R>) {
      // A restart abandons the wait under way; one that was to give a value has none.
      if (!slot->value) throw std::logic_error("the awaited step was abandoned by a restart");
      return std::move(*slot->value);
    }
  }
};

}  // namespace detail

class SteppedRoutine {
 public:
  struct promise_type {
    platform::Routine pending;  // the wait the body stopped at, for the driver
    std::exception_ptr error;

    SteppedRoutine get_return_object() {
      return SteppedRoutine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    template <class W>
    auto await_transform(W&& w) {
      using R = detail::AwaitResult<W>;
      auto slot = std::make_shared<detail::StepSlot<R>>();
      pending = detail::AwaitOne<std::decay_t<W>, R>(std::forward<W>(w), slot);
      return detail::StepAwaiter<R>{std::move(slot)};
    }
  };

  SteppedRoutine() = default;
  SteppedRoutine(SteppedRoutine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  SteppedRoutine& operator=(SteppedRoutine&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  ~SteppedRoutine() {
    if (h_) h_.destroy();
  }

  // Runs the body up to its next wait; false once it has finished. An error that leaves the
  // body is thrown from here.
  bool Step();
  // The wait the body stopped at (none when it stopped at nothing).
  platform::Routine TakeWait() {
    return h_ ? std::move(h_.promise().pending) : platform::Routine();
  }
  bool done() const { return !h_ || h_.done(); }
  // True while the body runs (a step taken from inside the body waits for the next frame).
  bool running() const { return running_; }

 private:
  explicit SteppedRoutine(std::coroutine_handle<promise_type> h) : h_(h) {}
  std::coroutine_handle<promise_type> h_;
  bool running_ = false;
};

enum class CoroutineState { WAITTING = 0, RUNNING = 1, PASUED = 2, STOP = 3 };

struct CoroutineItem {
  CoroutineState State = CoroutineState::WAITTING;
};

// Drives one stepped routine on a host component.
class CoroutineController : public std::enable_shared_from_this<CoroutineController> {
 public:
  CoroutineController(platform::Component* host, SteppedRoutine routine);
  CoroutineController(const CoroutineController&) = delete;
  CoroutineController& operator=(const CoroutineController&) = delete;

  const int32_t ID;
  CoroutineState State() const { return _item.State; }

  // Running; starts the driver unless one is already driving this routine.
  void Start();
  void Pause() { _item.State = CoroutineState::PASUED; }
  void Stop() { _item.State = CoroutineState::STOP; }
  void Continue() { _item.State = CoroutineState::RUNNING; }
  // A fresh driver; the routine goes on from where it stopped.
  void ReStart();

 private:
  static platform::Routine Drive(std::shared_ptr<CoroutineController> self);
  bool DriverLive() const;

  platform::RoutineHandle _runHandle;
  CoroutineItem _item;
  platform::Ref<platform::Component> _mono;
  SteppedRoutine _routine;
};

class CoroutineManager final : public MonoSingletonAutoAdd<CoroutineManager> {
 public:
  CoroutineManager() = default;
  CoroutineManager(const CoroutineManager&) = delete;

  // A new controller for the routine; started now when autoStart is set. Returns its id.
  int32_t Execute(SteppedRoutine routine, bool autoStart = true);
  // A controller started at once and kept until Stop.
  int32_t ExecuteOnce(SteppedRoutine routine);
  // Unknown ids are ignored by all of these.
  void StartExecute(int32_t id);
  void Restart(int32_t id);
  void Pause(int32_t id);
  void Continue(int32_t id);
  // Stops the controller and forgets it if it was made by ExecuteOnce.
  void Stop(int32_t id);
  // Calls the callback after `time` seconds of game time, as a controllable routine.
  int32_t Delay(float time, std::function<void()> callback);

  // The controller of an id, or none.
  CoroutineController* Find(int32_t id) const;

 private:
  std::map<int32_t, std::shared_ptr<CoroutineController>> _controllersDic;
  std::map<int32_t, std::shared_ptr<CoroutineController>> _onceDic;
};

}  // namespace game
