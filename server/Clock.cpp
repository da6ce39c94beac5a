/*
 * Turns the system's wall clock into whole Unix seconds, dropping fractions.
 */
#include "server/Clock.h"

#include <chrono>

namespace server {

int64_t SystemClock::Now() const {
  using namespace std::chrono;
  return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace server
