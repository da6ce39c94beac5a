/*
 * Runs two independent countdowns in Update, one for the advertising id and one for a condition,
 * and takes the host's messages by method name. Each countdown has a single slot, so a new wait
 * replaces the one before.
 */
#include "net/DeviceIDHelperObject.h"

#include "net/PhoneConfig.h"
#include "platform/engine/Time.h"

namespace game {

// A replaced wait never gets its callback. With zero seconds there is no time-out: Update then
// only checks the condition.
void DeviceIDHelperObject::waitFor(std::function<bool()> predicate,
                                   std::function<void(bool)> callBack, float seconds) {
  condition = std::move(predicate);
  runFunc = std::move(callBack);
  tiemrWaitFor = seconds;
}

void DeviceIDHelperObject::waitResult(float seconds) {
  timer = seconds;
  waiting = true;
}

void DeviceIDHelperObject::onOAIDRecv(const std::string& id) {
  // After a time-out waiting is false, so a late id is dropped; an id in time zeroes the timer, so
  // no time-out follows.
  if (!cbFunc || !waiting) return;
  waiting = false;
  timer = 0;
  cbFunc(id);
}

bool DeviceIDHelperObject::ReceiveMessage(std::string_view method, const std::string& arg) {
  if (method != "onOAIDRecv") return false;
  onOAIDRecv(arg);
  return true;
}

void DeviceIDHelperObject::Update() {
  const float dt = platform::Time::deltaTime();
  if (timer > 0) {
    timer -= dt;
    if (timer <= 0) {
      waiting = false;
      timer = 0;
      if (cbFunc) cbFunc("");  // no answer in time: the receiver reports it
    }
  }
  if (condition && runFunc) {
    // Cleared before the call, so the callback may arm a new wait.
    if (condition()) {
      auto run = std::move(runFunc);
      condition = nullptr;
      runFunc = nullptr;
      run(true);
    } else if (tiemrWaitFor > 0) {
      // The condition is tested before time is taken off. With 0.05 seconds left and frames of
      // 0.02, the third failed check reaches -0.01 and reports false.
      tiemrWaitFor -= dt;
      if (tiemrWaitFor <= 0) {
        auto run = std::move(runFunc);
        condition = nullptr;
        runFunc = nullptr;
        tiemrWaitFor = 0;
        run(false);
      }
    }
  }
}

void GetOaid::GetIdResult(const std::string& id) {
  if (id.size() > 1) PhoneConfig::SetOaid(id);
}

bool GetOaid::ReceiveMessage(std::string_view method, const std::string& arg) {
  if (method != "GetIdResult") return false;
  GetIdResult(arg);
  return true;
}

}  // namespace game
