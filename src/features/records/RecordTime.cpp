/*
 * Turns a record's Unix-second text into readable local time. The text overload parses through
 * RecordStamp and passes the number to the integer overload, which does the formatting; when
 * parsing fails, the original text comes back instead.
 */
#include "features/records/RecordTime.h"

#include <chrono>
#include <cstdio>

#include "core/TimeUtil.h"
#include "platform/text/Decimal.h"

namespace game {

std::optional<int64_t> RecordStamp(std::string_view stamp) {
  return platform::ParseDecimal<int64_t>(stamp);
}

std::string RecordTimeText(int64_t unixSeconds) {
  using namespace std::chrono;
  const LocalDateTime local = TimeUtil::ToLocal(unixSeconds);
  // Rounding down, not toward zero, keeps the time of day non-negative before 1970: local second
  // -1 becomes 1969-12-31 23:59:59.
  const local_days day = floor<days>(local);
  const year_month_day date{day};
  const hh_mm_ss<seconds> time{local - day};
  char text[48];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u %02d:%02d:%02d", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                static_cast<int>(time.seconds().count()));
  return text;
}

std::string RecordTimeText(std::string_view stamp) {
  // The test is on whether a number was read, so a stamp of "0" is still formatted as a time.
  if (std::optional<int64_t> value = RecordStamp(stamp)) return RecordTimeText(*value);
  return std::string(stamp);
}

}  // namespace game
