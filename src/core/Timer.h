// The fixed-step countdown component that drives every animal's growth: it accumulates the
// fixed step, raises a half-way event once per life, fires `repeatCount` times `interval`
// apart and, after the final firing, removes itself (unless told to stay).
//
//   auto* t = obj->AddComponent<Timer>();
//   t->delay = growSeconds;          // when the (next) firing happens
//   t->currentTime = alreadyGrown;   // running time so far
//   t->onIntervalEvent += ...;       // half-way (and intermediate firings)
//   t->onCompleteEvent += ...;       // the final firing
#pragma once

#include <cstdint>
#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/Delegate.h"

namespace game {

class Timer;

// A code callback for the firing moments; it is handed the timer that fired.
using TimerCallback = std::function<void(Timer& timer)>;

class Timer : public platform::Component {
 public:
  float delay = 0;                // running time at which the next firing happens
  float interval = 1;             // added to `delay` after each firing that is not the last
  int32_t repeatCount = 1;        // number of firings; 0 or less: endless
  bool autoStart = true;          // the timer runs (read when the component wakes)
  bool autoDestory = true;        // remove the component after the final firing
  float currentTime = 0;          // accumulated running time
  float totalTime = 0;            // kept for the record; nothing reads it
  int32_t currentCount = 0;       // firings so far
  int32_t OnonIntervalCount = 0;  // 1 once the half-way event has been raised
  float lastTime = 0;             // `currentTime` at the last firing

  platform::MulticastDelegate<void()> onIntervalEvent;  // half-way and intermediate firings
  platform::MulticastDelegate<void()> onCompleteEvent;  // final firing
  TimerCallback onIntervalCall;
  TimerCallback onCompleteCall;

  Timer() = default;
  // A copy carries the settings and counters; listeners belong to the original.
  Timer(const Timer& o);

  // Runs on from the current counters.
  void start();
  // One firing after `time`: counters reset, no interval callback.
  void start(float time, TimerCallback onComplete);
  void start(float interval, int32_t repeatCount, TimerCallback onComplete);
  void start(float interval, int32_t repeatCount, TimerCallback onInterval,
             TimerCallback onComplete);
  void stop();
  // Counters to 0 (the half-way event stays spent).
  void reset();
  void restart();

  // One step of running time; the fixed-step hook calls it with the step's duration.
  void addInterval(float dt);

 protected:
  void Awake() override;
  void FixedUpdate() override;

 private:
  void ResetCounters();
};

}  // namespace game
