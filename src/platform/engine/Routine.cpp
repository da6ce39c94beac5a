/*
 * Ends routines and connects coroutine promises to the engine's scheduler and clocks. A routine
 * ends either through Kill or through TopFinished, when its outermost flow completes. Both mark it
 * done, clear the handle and tell the host before destroying the frame, so the frame is destroyed
 * only once.
 */
#include "platform/engine/Routine.h"

#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

namespace platform {

void RoutineState::Kill() {
  if (done) return;
  if (running) {
    killRequested = true;  // its frame is on the stack; end it once it has suspended
    return;
  }
  done = true;
  // Keeps this state alive if the host drops its reference in RoutineFinished.
  auto keep = shared_from_this();
  auto h = std::exchange(handle, {});
  if (host) host->RoutineFinished(this);
  if (h) h.destroy();
}

RoutineState::~RoutineState() {
  if (handle) handle.destroy();
}

namespace detail {

void Schedule(PromiseBase& p) {
  Engine::Current()->Schedule(p);
}

// Also runs from the promise's destructor, when there may be no current engine.
void Unschedule(PromiseBase& p) {
  if (auto* e = Engine::Current()) e->Unschedule(p);
  p.slot = -1;
}

// Reached only without a continuation; an awaited flow's error is rethrown to its awaiter by Take
// instead.
void TopFinished(PromiseBase& p, std::coroutine_handle<> frame) {
  if (p.error) {
    try {
      std::rethrow_exception(p.error);
    } catch (const std::exception& e) {
      Debug::LogError(std::string("routine ended by an error: ") + e.what());
    } catch (...) {
      Debug::LogError("routine ended by an unknown error");
    }
  }
  RoutineState* s = p.top;
  if (!s) {
    frame.destroy();
    return;
  }
  auto keep = s->shared_from_this();
  s->done = true;
  s->handle = {};
  if (s->host) s->host->RoutineFinished(s);
  // Comes last because `p` lives inside this frame.
  frame.destroy();
}

double GameNow() {
  return Time::timeAsDouble();
}
double RealNow() {
  return Time::realtimeSinceStartupAsDouble();
}
double WallNow() {
  return Time::wallClock();
}
int FrameNow() {
  return Time::frameCount();
}

}  // namespace detail
}  // namespace platform
