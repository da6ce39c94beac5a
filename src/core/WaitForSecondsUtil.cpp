/*
 * Hands out references to four constants that live for the whole run, and wraps the real-time wait
 * in a coroutine that sorts out special delays first.
 */
#include "core/WaitForSecondsUtil.h"

#include <cmath>
#include <stdexcept>

namespace game {

namespace {
constexpr platform::WaitForSeconds kZero{0}, kOne{1}, kTwo{2}, kFive{5};
}

const platform::WaitForSeconds& WaitForSecondsUtil::WaitForSecondsZero() {
  return kZero;
}
const platform::WaitForSeconds& WaitForSecondsUtil::WaitForSecondsOne() {
  return kOne;
}
const platform::WaitForSeconds& WaitForSecondsUtil::WaitForSecondsTwo() {
  return kTwo;
}
const platform::WaitForSeconds& WaitForSecondsUtil::WaitForSecondsFive() {
  return kFive;
}

platform::Task<void> WaitForSecondsUtil::WaitForTaskDailyTime(float delayTime) {
  // Tested first because NaN compares false with everything and would slip past the next check
  // into the wait.
  if (std::isnan(delayTime)) throw std::invalid_argument("delay is not a number");
  if (delayTime <= 0) co_return;
  co_await platform::WaitForSecondsRealtime{delayTime};
}

}  // namespace game
