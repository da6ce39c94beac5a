// Injected clocks: real (monotonic) time and the wall clock (Unix seconds with a time zone).
// The engine reads time only through these, so tests and the driver can move it by hand —
// days included — and nothing ever sleeps.
#pragma once

#include <cstdint>

namespace platform {

// Monotonic seconds since an arbitrary origin.
class IRealClock {
 public:
  virtual ~IRealClock() = default;
  virtual double Seconds() const = 0;
  // Called by the engine once per frame with the frame's duration; a manual clock advances.
  virtual void OnFrame(double /*dt*/) {}
};

// Unix time and the local time zone.
class IWallClock {
 public:
  virtual ~IWallClock() = default;
  virtual double UnixSeconds() const = 0;
  // Offset of local time from UTC, in seconds, at the given instant.
  virtual int UtcOffsetSeconds(int64_t unixSeconds) const = 0;
  virtual void OnFrame(double /*dt*/) {}
  int64_t Now() const { return static_cast<int64_t>(UnixSeconds()); }
};

class SystemRealClock final : public IRealClock {
 public:
  double Seconds() const override;
};

class SystemWallClock final : public IWallClock {
 public:
  double UnixSeconds() const override;
  int UtcOffsetSeconds(int64_t unixSeconds) const override;
};

// Moves only when told: by `Advance`, `Set`, or with every frame when `followFrames` is on.
class ManualRealClock final : public IRealClock {
 public:
  explicit ManualRealClock(bool followFrames = true) : follow_(followFrames) {}
  double Seconds() const override { return now_; }
  void OnFrame(double dt) override {
    if (follow_) now_ += dt;
  }
  void Advance(double s) { now_ += s; }
  void Set(double s) { now_ = s; }

 private:
  bool follow_;
  double now_ = 0;
};

class ManualWallClock final : public IWallClock {
 public:
  // Starts at the given Unix time in the given fixed zone (UTC+8 unless told otherwise).
  explicit ManualWallClock(double unixSeconds = 1700000000, int utcOffsetSeconds = 8 * 3600,
                           bool followFrames = true)
      : now_(unixSeconds), offset_(utcOffsetSeconds), follow_(followFrames) {}
  double UnixSeconds() const override { return now_; }
  int UtcOffsetSeconds(int64_t) const override { return offset_; }
  void OnFrame(double dt) override {
    if (follow_) now_ += dt;
  }
  void Advance(double s) { now_ += s; }
  void Set(double unixSeconds) { now_ = unixSeconds; }
  void SetUtcOffset(int seconds) { offset_ = seconds; }
  void SetFollowFrames(bool on) { follow_ = on; }

 private:
  double now_;
  int offset_;
  bool follow_;
};

}  // namespace platform
