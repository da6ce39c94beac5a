/*
 * Counts down by subtracting the clock time passed since the last update, so nothing has to tick
 * it. Pause first books the time run so far, and Continue stamps the clock again so that the
 * paused stretch is not charged.
 */
#include "core/CountDownTimer.h"

#include <algorithm>

#include "platform/engine/Time.h"

namespace game {

using platform::Time;

CountDownTimer::CountDownTimer(float duration, bool autoCycle, bool autoStart)
    : Duration(std::max(0.f, duration)), IsAutoCycle(autoCycle) {
  Reset(duration, !autoStart);
}

void CountDownTimer::Reset(float duration, bool stopped) {
  lastTime = Time::time();
  lastUpdateFrame = Time::frameCount();
  Duration = currentTime = std::max(0.f, duration);
  IsStoped = stopped;
}

void CountDownTimer::Pause() {
  UpdateTime();
  IsStoped = true;
}

void CountDownTimer::Continue() {
  lastTime = Time::time();
  lastUpdateFrame = Time::frameCount();
  IsStoped = false;
}

void CountDownTimer::End() {
  IsStoped = true;
  currentTime = 0;
}

float CountDownTimer::CurrentTime() {
  UpdateTime();
  return currentTime;
}

float CountDownTimer::GetPercent() {
  UpdateTime();
  if (currentTime <= 0 || Duration <= 0) return 1;
  return 1 - currentTime / Duration;
}

void CountDownTimer::UpdateTime() {
  if (IsStoped || lastUpdateFrame == Time::frameCount()) return;
  if (currentTime <= 0) {
    // The restart drops the overshoot: with Duration 5 and currentTime at -0.3, the next cycle
    // begins at 5, not 4.7.
    if (IsAutoCycle) Reset(Duration, false);
    return;
  }
  float now = Time::time();
  currentTime -= now - lastTime;
  lastTime = now;
  lastUpdateFrame = Time::frameCount();
}

}  // namespace game
