// Routines: C++20 coroutines that the frame loop resumes.
//
//   Routine Blink(Image* img) {            // a routine is a Task<void>
//     for (;;) { img->Toggle(); co_await WaitForSeconds{0.5f}; }
//   }
//   host->StartCoroutine(Blink(img));     // runs now up to its first wait
//
// A routine belongs to the component that started it and ends when that component is
// destroyed or its object is switched off. `Task<T>` is a flow that returns a value:
// `int n = co_await CountAsync();` runs the inner flow at once and resumes the outer one when
// it ends; an exception inside an inner flow reaches the flow that awaits it, and one that
// leaves a started routine is logged and ends that routine only.
//
// Waits: NextFrame, EndOfFrame, WaitForSeconds (game time), WaitForSecondsRealtime (real time),
// WaitForWallClock (Unix time), WaitUntil / WaitWhile (a predicate, checked once per frame),
// a started routine (RoutineHandle), another Task.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace platform {

class Component;
struct PromiseBase;

// A routine started on a host. Owns the outermost coroutine frame.
struct RoutineState : std::enable_shared_from_this<RoutineState> {
  std::coroutine_handle<> handle;
  Component* host = nullptr;
  bool done = false;
  bool running = false;
  bool killRequested = false;
  // Ends the routine: its frames are destroyed (after the current step when it is running).
  void Kill();
  ~RoutineState();
};

// What StartCoroutine returns: lets the caller stop the routine or wait for it.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::shared_ptr<RoutineState> s) : state_(std::move(s)) {}
  bool IsDone() const { return !state_ || state_->done; }
  explicit operator bool() const { return state_ != nullptr; }
  bool operator==(const RoutineHandle& o) const { return state_ == o.state_; }
  const std::shared_ptr<RoutineState>& state() const { return state_; }

 private:
  std::shared_ptr<RoutineState> state_;
};

enum class WaitKind : uint8_t {
  None,
  NextFrame,
  EndOfFrame,
  GameSeconds,
  RealSeconds,
  WallClock,
  Predicate,
  Routine,
  Child
};

namespace detail {
void Schedule(PromiseBase& p);
void Unschedule(PromiseBase& p);
void TopFinished(PromiseBase& p, std::coroutine_handle<> frame);
double GameNow();
double RealNow();
double WallNow();
int FrameNow();
}  // namespace detail

struct PromiseBase {
  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> h) noexcept {
      PromiseBase& p = h.promise();
      if (p.continuation) return p.continuation;
      detail::TopFinished(p, h);
      return std::noop_coroutine();
    }
    void await_resume() const noexcept {}
  };

  PromiseBase() = default;
  PromiseBase(const PromiseBase&) = delete;
  ~PromiseBase() {
    if (slot >= 0) detail::Unschedule(*this);
  }
  std::suspend_always initial_suspend() noexcept { return {}; }
  FinalAwaiter final_suspend() noexcept { return {}; }
  void unhandled_exception() noexcept { error = std::current_exception(); }

  void WaitFor(WaitKind kind, double target = 0) {
    wait = kind;
    until = target;
    frame = detail::FrameNow();
    detail::Schedule(*this);
  }

  std::coroutine_handle<> self;
  std::coroutine_handle<> continuation;  // the flow that awaits this one
  RoutineState* top = nullptr;
  std::exception_ptr error;
  WaitKind wait = WaitKind::None;
  double until = 0;
  int frame = 0;
  std::function<bool()> predicate;
  std::shared_ptr<RoutineState> awaited;
  int slot = -1;  // index in the scheduler's list for `wait`
};

template <class T = void>
class [[nodiscard]] Task;

namespace detail {
template <class P>
struct ChildAwaiter {
  std::coroutine_handle<P> child;
  bool await_ready() const noexcept { return !child || child.done(); }
  template <class Q>
  std::coroutine_handle<> await_suspend(std::coroutine_handle<Q> parent) noexcept {
    PromiseBase& pp = parent.promise();
    P& cp = child.promise();
    cp.continuation = parent;
    cp.top = pp.top;
    pp.wait = WaitKind::Child;
    return child;
  }
};
}  // namespace detail

namespace detail {
// Owns the frame of a not-yet-started flow (or of one awaited by its caller).
template <class Promise>
class TaskHandle {
 public:
  using Handle = std::coroutine_handle<Promise>;
  TaskHandle() = default;
  explicit TaskHandle(Handle h) : h_(h) {}
  TaskHandle(TaskHandle&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  TaskHandle& operator=(TaskHandle&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  ~TaskHandle() {
    if (h_) h_.destroy();
  }
  Handle Release() { return std::exchange(h_, {}); }
  explicit operator bool() const { return static_cast<bool>(h_); }

 protected:
  Handle h_;
};

template <class T>
struct TaskPromise : PromiseBase {
  std::optional<T> value;
  Task<T> get_return_object();
  template <class U>
  void return_value(U&& v) {
    value.emplace(std::forward<U>(v));
  }
  T Take() {
    if (error) std::rethrow_exception(error);
    return std::move(*value);
  }
};

template <>
struct TaskPromise<void> : PromiseBase {
  Task<void> get_return_object();
  void return_void() {}
  void Take() {
    if (error) std::rethrow_exception(error);
  }
};
}  // namespace detail

template <class T>
class [[nodiscard]] Task : public detail::TaskHandle<detail::TaskPromise<T>> {
 public:
  using promise_type = detail::TaskPromise<T>;
  using detail::TaskHandle<promise_type>::TaskHandle;

  auto operator co_await() && noexcept {
    struct Awaiter : detail::ChildAwaiter<promise_type> {
      T await_resume() { return this->child.promise().Take(); }
    };
    return Awaiter{{this->h_}};
  }
};

namespace detail {
template <class T>
Task<T> TaskPromise<T>::get_return_object() {
  auto h = std::coroutine_handle<TaskPromise<T>>::from_promise(*this);
  self = h;
  return Task<T>(h);
}
inline Task<void> TaskPromise<void>::get_return_object() {
  auto h = std::coroutine_handle<TaskPromise<void>>::from_promise(*this);
  self = h;
  return Task<void>(h);
}
}  // namespace detail

using Routine = Task<void>;

// ---- Waits ---------------------------------------------------------------------------------

namespace detail {
struct SimpleWait {
  bool await_ready() const noexcept { return false; }
  void await_resume() const noexcept {}
};
}  // namespace detail

// Resumes in the next frame's routine pass.
struct NextFrame : detail::SimpleWait {
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) {
    h.promise().WaitFor(WaitKind::NextFrame);
  }
};

// Resumes at the end of the current frame, after LateUpdate and drawing.
struct EndOfFrame : detail::SimpleWait {
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) {
    h.promise().WaitFor(WaitKind::EndOfFrame);
  }
};

// Seconds of game time (scaled; it does not pass while no frames run).
struct WaitForSeconds : detail::SimpleWait {
  float seconds = 0;
  constexpr explicit WaitForSeconds(float s) : seconds(s) {}
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) const {
    h.promise().WaitFor(WaitKind::GameSeconds, detail::GameNow() + seconds);
  }
};

// Seconds of real time (unscaled).
struct WaitForSecondsRealtime : detail::SimpleWait {
  double seconds = 0;
  constexpr explicit WaitForSecondsRealtime(double s) : seconds(s) {}
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) const {
    h.promise().WaitFor(WaitKind::RealSeconds, detail::RealNow() + seconds);
  }
};

// Until the wall clock reaches a Unix time.
struct WaitForWallClock : detail::SimpleWait {
  double unixSeconds = 0;
  constexpr explicit WaitForWallClock(double t) : unixSeconds(t) {}
  static WaitForWallClock After(double seconds) {
    return WaitForWallClock(detail::WallNow() + seconds);
  }
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) const {
    h.promise().WaitFor(WaitKind::WallClock, unixSeconds);
  }
};

// Until the predicate holds; checked at once and then once per frame.
struct WaitUntil {
  std::function<bool()> predicate;
  explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
  bool await_ready() const { return predicate(); }
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) {
    h.promise().predicate = std::move(predicate);
    h.promise().WaitFor(WaitKind::Predicate);
  }
  void await_resume() const noexcept {}
};

struct WaitWhile : WaitUntil {
  explicit WaitWhile(std::function<bool()> p) : WaitUntil([p = std::move(p)] { return !p(); }) {}
};

namespace detail {
struct RoutineAwaiter {
  std::shared_ptr<RoutineState> state;
  bool await_ready() const noexcept { return !state || state->done; }
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) {
    h.promise().awaited = state;
    h.promise().WaitFor(WaitKind::Routine);
  }
  void await_resume() const noexcept {}
};
}  // namespace detail

// Awaiting a started routine waits until it has ended.
inline detail::RoutineAwaiter operator co_await(const RoutineHandle& handle) {
  return {handle.state()};
}

}  // namespace platform
