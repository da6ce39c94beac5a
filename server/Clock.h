// The server's notion of now: Unix seconds from a clock that tests set by hand, and the game
// day, which starts at 00:00 UTC+8 for every player.
#pragma once

#include <atomic>
#include <cstdint>

namespace server {

class Clock {
 public:
  virtual ~Clock() = default;
  virtual int64_t Now() const = 0;  // Unix seconds
};

class SystemClock final : public Clock {
 public:
  int64_t Now() const override;
};

// A clock that only moves when told to; shared by the test and the server's threads.
class ManualClock final : public Clock {
 public:
  explicit ManualClock(int64_t start) : now_(start) {}
  int64_t Now() const override { return now_.load(); }
  void Set(int64_t now) { now_.store(now); }
  void Advance(int64_t seconds) { now_.fetch_add(seconds); }

 private:
  std::atomic<int64_t> now_;
};

inline constexpr int64_t kSecondsPerDay = 86400;
inline constexpr int64_t kUtc8Offset = 8 * 3600;

// Days since the epoch, counted in UTC+8: two stamps on the same game day give the same number.
inline int64_t GameDay(int64_t unixSeconds) {
  int64_t shifted = unixSeconds + kUtc8Offset;
  return shifted >= 0 ? shifted / kSecondsPerDay : (shifted - kSecondsPerDay + 1) / kSecondsPerDay;
}

// The first second of the next game day.
inline int64_t NextGameDayStart(int64_t unixSeconds) {
  return (GameDay(unixSeconds) + 1) * kSecondsPerDay - kUtc8Offset;
}

}  // namespace server
