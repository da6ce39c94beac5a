#include "core/Timer.h"

#include <limits>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace game {

Timer::Timer(const Timer& o)
    : platform::Component(o),
      delay(o.delay),
      interval(o.interval),
      repeatCount(o.repeatCount),
      autoStart(o.autoStart),
      autoDestory(o.autoDestory),
      currentTime(o.currentTime),
      totalTime(o.totalTime),
      currentCount(o.currentCount),
      OnonIntervalCount(o.OnonIntervalCount),
      lastTime(o.lastTime) {}

void Timer::Awake() {
  SetEnabled(autoStart);
}

void Timer::FixedUpdate() {
  addInterval(platform::Time::fixedDeltaTime());
}

void Timer::start() {
  autoStart = true;
  SetEnabled(true);
}

void Timer::start(float time, TimerCallback onComplete) {
  start(time, 1, nullptr, std::move(onComplete));
}

void Timer::start(float interval_, int32_t repeatCount_, TimerCallback onComplete) {
  start(interval_, repeatCount_, nullptr, std::move(onComplete));
}

void Timer::start(float interval_, int32_t repeatCount_, TimerCallback onInterval,
                  TimerCallback onComplete) {
  interval = interval_;
  repeatCount = repeatCount_;
  onIntervalCall = std::move(onInterval);
  onCompleteCall = std::move(onComplete);
  ResetCounters();
  start();
}

void Timer::stop() {
  autoStart = false;
  SetEnabled(false);
}

void Timer::reset() {
  ResetCounters();
}

void Timer::restart() {
  ResetCounters();
  start();
}

void Timer::ResetCounters() {
  currentCount = 0;
  currentTime = 0;
  lastTime = 0;
}

void Timer::addInterval(float dt) {
  // Handlers may restart, stop or even destroy this timer: callbacks are copied before they
  // run, and the timer is checked for life after each of them.
  platform::Ref<Timer> self(this);
  auto call = [&](const TimerCallback& cb) {
    if (!cb) return;
    TimerCallback copy = cb;
    copy(*this);
  };

  currentTime += dt;
  if (currentTime >= 0.5f * delay && OnonIntervalCount == 0 && currentCount == 0) {
    OnonIntervalCount = 1;
    onIntervalEvent();
    if (!self) return;
  }
  if (currentTime < delay) return;

  lastTime = currentTime;
  currentCount += 1;
  if (repeatCount <= 0) {
    // Endless: each firing moves the next one an interval on (without that, every later
    // step would fire again). The count wraps to 0 before it could overflow.
    if (currentCount == std::numeric_limits<int32_t>::max()) {
      ResetCounters();
      delay = 0;
    }
    delay += interval;
    call(onIntervalCall);
    if (!self) return;
    onIntervalEvent();
    return;
  }
  if (currentCount < repeatCount) {
    call(onIntervalCall);
    if (!self) return;
    onIntervalEvent();
    if (!self) return;
    delay += interval;
    return;
  }
  autoStart = false;
  SetEnabled(false);
  call(onCompleteCall);
  if (!self) return;
  onCompleteEvent();
  if (!self) return;
  if (autoDestory && !enabled()) platform::Destroy(this);
}

}  // namespace game
