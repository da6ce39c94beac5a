/*
 * Wraps each routine in a controller with an id and drives it on the manager component, one step
 * at a time. Pausing, continuing and stopping work through the controller's state, which the
 * driver reads before every step, so a pause or stop takes hold once the wait in progress has
 * ended. A running driver shares ownership of its controller, which therefore has to be created
 * through make_shared.
 */
#include "core/CoroutineManager.h"

#include <atomic>

namespace game {

namespace {
std::atomic<int32_t> s_nextControllerId{1};

SteppedRoutine DelayThenCall(float time, std::function<void()> callback) {
  co_await platform::WaitForSeconds{time};
  if (callback) callback();
}
}  // namespace

// ---- SteppedRoutine -------------------------------------------------------------------------

bool SteppedRoutine::Step() {
  if (done() || running_) return !done();
  running_ = true;
  h_.resume();
  running_ = false;
  // The promise stored the error, so resume returned normally and running_ is already reset; the
  // exchange clears it so that it is thrown once.
  if (auto e = std::exchange(h_.promise().error, nullptr)) std::rethrow_exception(e);
  return !h_.done();
}

// ---- CoroutineController --------------------------------------------------------------------

CoroutineController::CoroutineController(platform::Component* host, SteppedRoutine routine)
    : ID(s_nextControllerId++), _mono(host), _routine(std::move(routine)) {}

bool CoroutineController::DriverLive() const {
  auto& s = _runHandle.state();
  return s && !s->done && !s->killRequested;
}

void CoroutineController::Start() {
  // Set before the early return, so Start on a paused flow with a live driver lets that driver go
  // on.
  _item.State = CoroutineState::RUNNING;
  // A second driver would advance the routine twice per wait.
  if (DriverLive() || !_mono) return;
  _runHandle = _mono->StartCoroutine(Drive(shared_from_this()));
}

void CoroutineController::ReStart() {
  if (_runHandle && _mono) _mono->StopCoroutine(_runHandle);
  Start();
}

platform::Routine CoroutineController::Drive(std::shared_ptr<CoroutineController> self) {
  for (;;) {
    CoroutineState state = self->_item.State;
    if (state == CoroutineState::STOP) co_return;
    // Without the running() test, a driver started from inside the body would get true from Step
    // with no progress made.
    if (state != CoroutineState::RUNNING || self->_routine.running()) {
      co_await platform::NextFrame{};
      continue;
    }
    bool more = false;
    try {
      more = self->_routine.Step();
    } catch (...) {
      self->_item.State = CoroutineState::STOP;
      throw;  // logged by the frame loop; ends this driver only
    }
    if (!more) {
      self->_item.State = CoroutineState::STOP;
      co_return;
    }
    // A pause does not stretch this wait: in a 2 second wait paused at 0.5 and continued at 1, the
    // body still resumes at about 2.
    if (auto wait = self->_routine.TakeWait()) co_await std::move(wait);
  }
}

// ---- CoroutineManager -----------------------------------------------------------------------

int32_t CoroutineManager::Execute(SteppedRoutine routine, bool autoStart) {
  auto c = std::make_shared<CoroutineController>(this, std::move(routine));
  _controllersDic[c->ID] = c;
  if (autoStart) c->Start();
  return c->ID;
}

int32_t CoroutineManager::ExecuteOnce(SteppedRoutine routine) {
  auto c = std::make_shared<CoroutineController>(this, std::move(routine));
  c->Start();
  _onceDic[c->ID] = c;
  return c->ID;
}

CoroutineController* CoroutineManager::Find(int32_t id) const {
  if (auto it = _controllersDic.find(id); it != _controllersDic.end()) return it->second.get();
  if (auto it = _onceDic.find(id); it != _onceDic.end()) return it->second.get();
  return nullptr;
}

void CoroutineManager::StartExecute(int32_t id) {
  if (auto* c = Find(id)) c->Start();
}
void CoroutineManager::Restart(int32_t id) {
  if (auto* c = Find(id)) c->ReStart();
}
void CoroutineManager::Pause(int32_t id) {
  if (auto* c = Find(id)) c->Pause();
}
void CoroutineManager::Continue(int32_t id) {
  if (auto* c = Find(id)) c->Continue();
}

void CoroutineManager::Stop(int32_t id) {
  if (auto* c = Find(id)) c->Stop();
  _onceDic.erase(id);  // a driver still running keeps its controller alive until it sees STOP
}

// Stopping the returned id before the time is up keeps the callback from running, since the driver
// sees STOP after the wait and takes no further step.
int32_t CoroutineManager::Delay(float time, std::function<void()> callback) {
  return Execute(DelayThenCall(time, std::move(callback)), true);
}

}  // namespace game
