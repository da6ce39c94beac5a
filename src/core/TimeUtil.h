// Conversions between the server's Unix-second stamps and local dates, day boundaries and the
// remaining-time texts of the views.
//
// Stamps are Unix seconds (UTC), as 64-bit integers or their decimal text. A local date is a
// `LocalDateTime`: whole seconds on the player's clock face, with no zone attached
// (std::chrono::local_seconds). "Local" is the engine wall clock's zone at the instant in
// question, and "now" is the engine wall clock, so tests move both by hand.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

namespace game {

using LocalDateTime = std::chrono::local_seconds;

// A length of time with the parts a clock text needs; parts are truncated towards zero.
struct TimeSpan {
  double totalSeconds = 0;

  int64_t WholeSeconds() const { return static_cast<int64_t>(totalSeconds); }
  int Days() const { return static_cast<int>(WholeSeconds() / 86400); }
  int Hours() const { return static_cast<int>(WholeSeconds() / 3600 % 24); }
  int Minutes() const { return static_cast<int>(WholeSeconds() / 60 % 60); }
  int Seconds() const { return static_cast<int>(WholeSeconds() % 60); }
  bool operator==(const TimeSpan&) const = default;
};

class TimeUtil {
 public:
  // Copied from the server player record each time it arrives; 0 until then.
  static inline int64_t currentServerTime = 0;
  static inline int64_t lastLoginTime = 0;
  // Copies the two stamps of a player record that has arrived; a stamp that is not a decimal
  // integer keeps the old value and is logged as a warning.
  static void TakePlayerStamps(std::string_view serverTime, std::string_view lastLoginTime);

  // Now, as Unix seconds.
  static int64_t GetTimeStamp();
  // A local date as Unix seconds.
  static int64_t GetTimeStamp(LocalDateTime date);
  // The local date of a stamp. Throws std::invalid_argument when the text is not a decimal
  // integer (and std::out_of_range when it is beyond the calendar).
  static LocalDateTime StampToDateTime(std::string_view stamp);
  static LocalDateTime ToLocal(int64_t unixSeconds);
  static LocalDateTime LocalNow();

  // From now to the next local midnight.
  static TimeSpan GetTomorrowBeginTime();
  static std::string GetTomorrowBeginTimeString();      // "5:7:9"
  static std::string GetTomorrowBeginTimeString_HMS();  // "5小时7分钟9秒"
  static double GetTomorrowBeginTimeTotalSecond();
  static int GetTomorrowBeginTimeHour();

  // Time left until the stamp; zero once it has come.
  static TimeSpan GetTimeSpanTime(std::string_view stamp);
  // "dd:hh:mm:ss"; `seconds` (when given) gets 50 while days, hours or minutes remain, else
  // the seconds part — how long the caller may wait before redrawing.
  static std::string GetTimeSpanTimeString(std::string_view stamp, int* seconds);

  static bool IsOneDay(LocalDateTime date1, LocalDateTime date2);
  // Seconds between the stamp and now, as a positive number.
  static float GetGrowTime(int64_t stamp);
  static float ExecDateDiff(LocalDateTime begin, LocalDateTime end);
  // Whether the server time is more than a day past the start of the UTC+8 day of the last
  // login (the server's calendar day starts at 00:00 UTC+8). Logs the answer.
  static bool IsNextDay();
  // The stamp's local hour and minute, "9:5".
  static std::string GetSecTOHour(std::string_view stamp);

  // "d:h:m:s:" (3661 gives "0:1:1:1:"); `seconds` as for GetTimeSpanTimeString.
  static std::string parseTimeSeconds(int t, int* seconds);
  // "1day2hour3minute4second"; type 0 keeps the seconds of spans of an hour or more.
  static std::string parseTimeSeconds(int t, int type);
  // Whole days of t seconds rounded up, "2天"; `seconds` 50 unless no day is left.
  static std::string parseTimeDays(std::string_view t, int* seconds);
};

}  // namespace game
