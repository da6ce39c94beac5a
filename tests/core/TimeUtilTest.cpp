/*
 * Checks the conversion between Unix stamps and local dates, the time left until a stamp or the
 * next midnight, the change of day since the last login, and the texts made from durations. The
 * fixture's wall clock supplies the current time and zone offset and moves on with the frames, so
 * results are exact for a fixed start. Many functions take stamps as text, and several also write
 * a number of seconds through a pointer. The last login and current server times are static fields
 * that IsNextDay compares.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <string>

#include "core/TimeUtil.h"
#include "support/EngineFixture.h"

using namespace game;
using namespace std::chrono;

namespace {

// The wall clock stands at Unix 1 700 000 000 = 2023-11-15 06:13:20 in UTC+8.
constexpr int64_t kNow = 1700000000;

class TimeUtilTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // These fields are static, so values set by one test would otherwise carry over into the next.
    TimeUtil::currentServerTime = 0;
    TimeUtil::lastLoginTime = 0;
  }
  static std::string Stamp(int64_t t) { return std::to_string(t); }
};

// Builds a calendar time with no zone attached; which instant it stands for depends on the offset
// of the wall clock.
LocalDateTime Local(int y, unsigned mo, unsigned d, int h, int mi, int s) {
  return local_days{year{y} / month{mo} / day{d}} + hours{h} + minutes{mi} + seconds{s};
}

TEST_F(TimeUtilTest, StampsBecomeDatesOfTheWallClocksZone) {
  EXPECT_EQ(TimeUtil::GetTimeStamp(), kNow);
  EXPECT_EQ(TimeUtil::StampToDateTime(Stamp(kNow)), Local(2023, 11, 15, 6, 13, 20));
  EXPECT_EQ(TimeUtil::GetTimeStamp(Local(2023, 11, 15, 6, 13, 20)), kNow);
  EXPECT_EQ(TimeUtil::GetSecTOHour(Stamp(kNow)), "6:13");
  // The same stamp with offset 0 reads eight hours earlier, on the previous day. The hour is not
  // padded, hence 6:13 above.
  wall.SetUtcOffset(0);
  EXPECT_EQ(TimeUtil::GetSecTOHour(Stamp(kNow)), "22:13");
}

TEST_F(TimeUtilTest, StampsThatAreNotWholeNumbersAreRefused) {
  // The whole text must be digits: a leading space or trailing letters, which std::stoll would
  // tolerate, are refused too.
  for (const char* bad : {"", "12a", "1.5", " 12"})
    EXPECT_THROW(TimeUtil::StampToDateTime(bad), std::invalid_argument) << bad;
  // Well-formed but too large a number is a separate case with its own exception type.
  EXPECT_THROW(TimeUtil::StampToDateTime("99999999999999"), std::out_of_range);
}

TEST_F(TimeUtilTest, TimeLeftUntilAStampAndItsText) {
  int seconds = -1;
  // A stamp in the past gives a zero span, not a negative one.
  EXPECT_EQ(TimeUtil::GetTimeSpanTime(Stamp(kNow - 10)), TimeSpan{});
  EXPECT_EQ(TimeUtil::GetTimeSpanTimeString(Stamp(kNow - 10), &seconds), "00:00:00:00");
  EXPECT_EQ(seconds, 0);
  // 93784 is 86400 + 7200 + 180 + 4, so one day, 2 hours, 3 minutes and 4 seconds. The number
  // written out is 50 here, not the 4 left over, while a span of 45 s writes 45.
  EXPECT_EQ(TimeUtil::GetTimeSpanTimeString(Stamp(kNow + 93784), &seconds), "01:02:03:04");
  EXPECT_EQ(seconds, 50);
  EXPECT_EQ(TimeUtil::GetTimeSpanTimeString(Stamp(kNow + 45), &seconds), "00:00:00:45");
  EXPECT_EQ(seconds, 45);
}

TEST_F(TimeUtilTest, TimeToTheNextLocalMidnight) {
  // 06:13:20 → 17:46:40 to go.
  EXPECT_EQ(TimeUtil::GetTomorrowBeginTimeString(), "17:46:40");
  EXPECT_EQ(TimeUtil::GetTomorrowBeginTimeString_HMS(), "17小时46分钟40秒");
  EXPECT_EQ(TimeUtil::GetTomorrowBeginTimeHour(), 17);
  // 17 hours, 46 minutes and 40 seconds are 61200 + 2760 + 40 = 64000 seconds.
  EXPECT_DOUBLE_EQ(TimeUtil::GetTomorrowBeginTimeTotalSecond(), 64000);
  wall.Set(1700063999);  // 23:59:59
  EXPECT_EQ(TimeUtil::GetTomorrowBeginTimeString(), "0:0:1");
}

TEST_F(TimeUtilTest, DayAndDifferenceHelpers) {
  EXPECT_TRUE(TimeUtil::IsOneDay(Local(2023, 11, 15, 0, 0, 0), Local(2023, 11, 15, 23, 59, 59)));
  // The calendar date decides, not the distance: these two times are one second apart.
  EXPECT_FALSE(TimeUtil::IsOneDay(Local(2023, 11, 15, 23, 59, 59), Local(2023, 11, 16, 0, 0, 0)));
  EXPECT_FLOAT_EQ(
      TimeUtil::ExecDateDiff(Local(2023, 11, 15, 1, 0, 0), Local(2023, 11, 15, 0, 0, 0)), 3600);
  EXPECT_FLOAT_EQ(TimeUtil::GetGrowTime(kNow - 100), 100);
  // 50 frames of 0.02 s add one second, so the age grows from 100 to 101.
  Frames(50);  // the wall clock follows the frames
  EXPECT_NEAR(TimeUtil::GetGrowTime(kNow - 100), 101, 1e-3);
}

TEST_F(TimeUtilTest, IsNextDayCountsFromTheUtc8DayOfTheLastLogin) {
  TimeUtil::lastLoginTime = kNow;  // 06:13:20 UTC+8; the next UTC+8 midnight is 1 700 064 000
  struct Case {
    int64_t server;
    bool next;
  } cases[] = {{1700063999, false}, {1700064000, false}, {1700064001, true}, {kNow, false}};
  for (auto c : cases) {
    // Midnight itself does not count as the next day; one second later does.
    TimeUtil::currentServerTime = c.server;
    EXPECT_EQ(TimeUtil::IsNextDay(), c.next) << c.server;
  }
  EXPECT_TRUE(log.Contains("隔天"));
}

TEST_F(TimeUtilTest, DurationTexts) {
  int seconds = -1;
  // 3661 is one hour, one minute and one second; the text leads with the days and ends in a colon.
  EXPECT_EQ(TimeUtil::parseTimeSeconds(3661, &seconds), "0:1:1:1:");
  EXPECT_EQ(seconds, 50);
  EXPECT_EQ(TimeUtil::parseTimeSeconds(59, &seconds), "0:0:0:59:");
  EXPECT_EQ(seconds, 59);

  struct Typed {
    int t, type;
    const char* text;
  } typed[] = {{93784, 0, "1day2hour3minute4second"},
               {93784, 1, "1day2hour3minute"},
               {3723, 0, "1hour2minute3second"},
               {3723, 1, "1hour2minute"},
               {125, 1, "2minute5second"},
               {7, 0, "7second"}};
  // Type 1 leaves out the seconds when there are days or hours, but 125 still shows its 5 seconds.
  // Leading units that are zero are omitted.
  for (auto c : typed) EXPECT_EQ(TimeUtil::parseTimeSeconds(c.t, c.type), c.text) << c.t;

  struct Days {
    const char* t;
    const char* text;
    int seconds;
  } days[] = {{"0", "0天", 0}, {"86400", "1天", 50}, {"86401", "2天", 50}, {"90000", "2天", 50}};
  for (auto c : days) {
    // Days round up: 86401 is one second over a day and gives 2, while exactly 86400 stays at 1
    // and 0 at 0.
    EXPECT_EQ(TimeUtil::parseTimeDays(c.t, &seconds), c.text) << c.t;
    EXPECT_EQ(seconds, c.seconds) << c.t;
  }
}

}  // namespace
