/*
 * Turns Unix stamps into local dates by adding the wall clock's UTC offset, and measures spans by
 * subtracting local clock faces counted in seconds. Stamps given as text throw when they are
 * malformed, except the two player stamps, which keep their old value. The midnight texts start
 * from GetTomorrowBeginTime and the countdown text from GetTimeSpanTime; each call reads the clock
 * anew. IsNextDay works instead on the two stored stamps and a fixed UTC+8 day, so
 * TakePlayerStamps has to run before its answer means anything.
 */
#include "core/TimeUtil.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>

#include "core/ProcessState.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/text/Decimal.h"

namespace game {

namespace {
// Put back by the process reset (tests).
const ProcessStateEntry kProcessReset([] {
  TimeUtil::currentServerTime = TimeUtil::lastLoginTime = 0;
});
}  // namespace

namespace {

using std::chrono::seconds;

constexpr int64_t kDay = 86400;
constexpr int64_t kUtc8 = 8 * 3600;

// Seconds to add to UTC to get local time at that instant. With no current engine the offset is 0,
// so local time equals UTC.
int OffsetAt(int64_t unixSeconds) {
  auto* e = platform::Engine::Current();
  return e ? e->wallClock().UtcOffsetSeconds(unixSeconds) : 0;
}

// Division that rounds towards minus infinity, so instants before 1970 land in the right day: -1
// over 86400 gives -1 here, where plain division gives 0.
int64_t FloorDiv(int64_t a, int64_t b) {
  int64_t q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// Now on the local clock face, in seconds with their fraction.
double LocalNowSeconds() {
  double utc = platform::Time::wallClock();
  return utc + OffsetAt(static_cast<int64_t>(std::floor(utc)));
}

double LocalSeconds(LocalDateTime t) {
  return static_cast<double>(t.time_since_epoch().count());
}

int64_t ParseInteger(std::string_view text) {
  std::optional<int64_t> v = platform::ParseDecimal<int64_t>(text);
  if (!v) throw std::invalid_argument("not a time stamp: " + std::string(text));
  return *v;
}

// Bad text leaves `out` untouched, so one malformed player stamp does not stop the other from
// being taken.
void TakeStamp(std::string_view text, int64_t& out, const char* what) {
  if (std::optional<int64_t> v = platform::ParseDecimal<int64_t>(text))
    out = *v;
  else
    platform::Debug::LogWarning(std::string(what) + " is not a decimal stamp");
}

// Short texts are built on the stack; results of up to 15 bytes then fit the string itself.
class TextBuilder {
 public:
  // Pads with zeros on the left up to `width`; longer numbers are not cut. The longest 64-bit
  // value takes 20 characters, so the conversion into 24 cannot fail and `ec` needs no check.
  TextBuilder& Add(int64_t v, int width = 0) {
    char digits[24];
    auto [p, ec] = std::to_chars(digits, digits + sizeof digits, v);
    for (int n = static_cast<int>(p - digits); n < width; ++n) Add("0");
    return Add(std::string_view(digits, static_cast<size_t>(p - digits)));
  }
  TextBuilder& Add(std::string_view s) {
    // len_ never exceeds the buffer size, so the subtraction cannot wrap. Text that no longer fits
    // is cut off rather than written past the end.
    size_t n = std::min(s.size(), sizeof buf_ - len_);
    s.copy(buf_ + len_, n);
    len_ += n;
    return *this;
  }
  std::string str() const { return std::string(buf_, len_); }

 private:
  char buf_[96];
  size_t len_ = 0;
};

}  // namespace

void TimeUtil::TakePlayerStamps(std::string_view serverTime, std::string_view lastLoginTime) {
  TakeStamp(serverTime, currentServerTime, "ServerTime");
  // The parameter hides the static member of the same name, hence the qualified name.
  TakeStamp(lastLoginTime, TimeUtil::lastLoginTime, "LastLoginTime");
}

int64_t TimeUtil::GetTimeStamp() {
  return static_cast<int64_t>(std::floor(platform::Time::wallClock()));
}

int64_t TimeUtil::GetTimeStamp(LocalDateTime date) {
  // The clock face counted as if it were UTC. At a fixed UTC+8, 1970-01-01 08:00 gives local
  // 28800, guess 0 and result 0.
  int64_t local = date.time_since_epoch().count();
  // The offset belongs to the UTC instant, which is what is being found: one refinement
  // settles it for any zone whose offset does not change within a few hours of the date.
  int64_t guess = local - OffsetAt(local);
  return local - OffsetAt(guess);
}

LocalDateTime TimeUtil::ToLocal(int64_t unixSeconds) {
  return LocalDateTime(seconds(unixSeconds + OffsetAt(unixSeconds)));
}

LocalDateTime TimeUtil::StampToDateTime(std::string_view stamp) {
  int64_t v = ParseInteger(stamp);
  // The stamp is read as a count of 100 ns ticks, so it must fit them.
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max() / 10000000;
  // kMax is 922337203685 seconds, about 29,000 years, which also leaves ToLocal ample room to add
  // the offset without overflow.
  if (v > kMax || v < -kMax)
    throw std::out_of_range("time stamp out of range: " + std::string(stamp));
  return ToLocal(v);
}

LocalDateTime TimeUtil::LocalNow() {
  return LocalDateTime(seconds(static_cast<int64_t>(std::floor(LocalNowSeconds()))));
}

TimeSpan TimeUtil::GetTomorrowBeginTime() {
  double now = LocalNowSeconds();
  // The index of today plus one, turned back into seconds. At 23:00 on day 10 this is 11 * 86400,
  // which leaves 3600 seconds. Exactly at midnight a full 86400 seconds are left, and Hours() then
  // gives 0 because the whole day is counted in Days().
  double midnight =
      static_cast<double>((FloorDiv(static_cast<int64_t>(std::floor(now)), kDay) + 1) * kDay);
  return TimeSpan{std::abs(midnight - now)};
}

std::string TimeUtil::GetTomorrowBeginTimeString() {
  TimeSpan s = GetTomorrowBeginTime();
  return TextBuilder().Add(s.Hours()).Add(":").Add(s.Minutes()).Add(":").Add(s.Seconds()).str();
}

std::string TimeUtil::GetTomorrowBeginTimeString_HMS() {
  TimeSpan s = GetTomorrowBeginTime();
  return TextBuilder()
      .Add(s.Hours())
      .Add("小时")
      .Add(s.Minutes())
      .Add("分钟")
      .Add(s.Seconds())
      .Add("秒")
      .str();
}

double TimeUtil::GetTomorrowBeginTimeTotalSecond() {
  return GetTomorrowBeginTime().totalSeconds;
}

int TimeUtil::GetTomorrowBeginTimeHour() {
  return GetTomorrowBeginTime().Hours();
}

TimeSpan TimeUtil::GetTimeSpanTime(std::string_view stamp) {
  // The fraction of the current second is kept, so 59.9 seconds left show as 59 once the parts are
  // truncated.
  double left = LocalSeconds(StampToDateTime(stamp)) - LocalNowSeconds();
  return TimeSpan{left > 0 ? left : 0};
}

std::string TimeUtil::GetTimeSpanTimeString(std::string_view stamp, int* seconds) {
  TimeSpan s = GetTimeSpanTime(stamp);
  // With 90 seconds left the caller gets 50; with 40 left it gets 40, and at the end 0.
  if (seconds) *seconds = (s.Days() != 0 || s.Hours() != 0 || s.Minutes() != 0) ? 50 : s.Seconds();
  return TextBuilder()
      .Add(s.Days(), 2)
      .Add(":")
      .Add(s.Hours(), 2)
      .Add(":")
      .Add(s.Minutes(), 2)
      .Add(":")
      .Add(s.Seconds(), 2)
      .str();
}

// Compares calendar dates, not a distance of 24 hours: 23:59 and 00:01 two minutes later are
// different days.
bool TimeUtil::IsOneDay(LocalDateTime date1, LocalDateTime date2) {
  return std::chrono::floor<std::chrono::days>(date1) ==
         std::chrono::floor<std::chrono::days>(date2);
}

float TimeUtil::GetGrowTime(int64_t stamp) {
  return static_cast<float>(std::abs(LocalNowSeconds() - LocalSeconds(ToLocal(stamp))));
}

float TimeUtil::ExecDateDiff(LocalDateTime begin, LocalDateTime end) {
  return static_cast<float>(std::abs((end - begin).count()));
}

bool TimeUtil::IsNextDay() {
  // Shifts the login into UTC+8, rounds down to the day and shifts back. A login at 100000 gives
  // 128800, day 1 and a start of 57600; a server time of 144000 is then exactly a day later and
  // answers false, 144001 answers true. While both stamps are 0 the start is -28800 and the answer
  // is false.
  int64_t dayStart = FloorDiv(lastLoginTime + kUtc8, kDay) * kDay - kUtc8;
  int64_t diff = currentServerTime - dayStart;
  bool next = (diff < 0 ? -diff : diff) > kDay;
  platform::Debug::Log(std::string("隔天：") + (next ? "true" : "false"));
  return next;
}

std::string TimeUtil::GetSecTOHour(std::string_view stamp) {
  LocalDateTime t = StampToDateTime(stamp);
  // Subtracting the date's own midnight leaves the time of day.
  std::chrono::hh_mm_ss tod(t - std::chrono::floor<std::chrono::days>(t));
  return TextBuilder().Add(tod.hours().count()).Add(":").Add(tod.minutes().count()).str();
}

std::string TimeUtil::parseTimeSeconds(int t, int* seconds) {
  int d = t / 86400, h = t % 86400 / 3600, m = t % 3600 / 60, s = t % 60;
  if (seconds) *seconds = (d != 0 || h != 0 || m != 0) ? 50 : s;
  return TextBuilder().Add(d).Add(":").Add(h).Add(":").Add(m).Add(":").Add(s).Add(":").str();
}

std::string TimeUtil::parseTimeSeconds(int t, int type) {
  int d = t / 86400, h = t % 86400 / 3600, m = t % 3600 / 60, s = t % 60;
  TextBuilder b;
  // The largest unit present picks the form, and zero parts after it stay: 3600 with type 0 gives
  // "1hour0minute0second". Below an hour `type` has no effect, so 3599 always gives
  // "59minute59second".
  if (t >= 86400) {
    b.Add(d).Add("day").Add(h).Add("hour").Add(m).Add("minute");
    if (type == 0) b.Add(s).Add("second");
  } else if (t >= 3600) {
    b.Add(h).Add("hour").Add(m).Add("minute");
    if (type == 0) b.Add(s).Add("second");
  } else if (t >= 60) {
    b.Add(m).Add("minute").Add(s).Add("second");
  } else {
    b.Add(s).Add("second");
  }
  return b.str();
}

std::string TimeUtil::parseTimeDays(std::string_view t, int* seconds) {
  int64_t total = ParseInteger(t);
  // Divided as a double so that a started day counts in full: 86400 gives 1, 86401 gives 2. Any
  // positive total thus gives at least one day and sets `seconds` to 50.
  auto days = static_cast<int64_t>(std::ceil(static_cast<double>(total) / kDay));
  if (seconds) *seconds = days != 0 ? 50 : static_cast<int>(total % 60);
  return TextBuilder().Add(days).Add("天").str();
}

}  // namespace game
