/*
 * Reads the system's clocks: a steady one for measuring spans, the wall clock for Unix time, and
 * the local zone's offset at a given instant.
 */
#include "platform/engine/Clock.h"

#include <chrono>
#include <ctime>

namespace platform {

double SystemRealClock::Seconds() const {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

double SystemWallClock::UnixSeconds() const {
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

int SystemWallClock::UtcOffsetSeconds(int64_t unixSeconds) const {
  std::time_t t = static_cast<std::time_t>(unixSeconds);
  std::tm local{};
  localtime_r(&t, &local);
  // Seconds east of UTC, daylight saving included: UTC+8 gives 28800.
  return static_cast<int>(local.tm_gmtoff);
}

}  // namespace platform
