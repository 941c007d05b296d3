// Durations and dates. Dates run under POSIX TZ rules set by the test (no
// zone database needed): China (CST-8), UTC, and Central Europe with its
// summer time (CET-1CEST,M3.5.0,M10.5.0/3); "today" comes from the engine's
// wall clock.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <stdexcept>
#include <string>

#include "app/utils/TimeFormat.h"
#include "engine/base/Clock.h"

namespace t = helpers::time;

namespace {

// Checks the time helpers against fixed timestamps and dates, with the process's time zone and the
// engine's wall clock both set by the test. Both settings are global, so the fixture saves TZ when
// built, and its destructor restores it and drops the test's clock. A test picks the zone first
// and sets today afterwards, since today turns local noon into a timestamp through the zone then
// in force. In these rules the sign counts westwards, so CST-8 is eight hours ahead of UTC.
constexpr const char* kChina = "CST-8";
constexpr const char* kUtc = "UTC0";
constexpr const char* kEurope = "CET-1CEST,M3.5.0,M10.5.0/3";

class TimeFormatTest : public ::testing::Test {
 protected:
  TimeFormatTest() {
    // Copied because the text getenv returns may change once setenv runs; an empty optional means
    // TZ was not set.
    if (const char* tz = std::getenv("TZ")) savedTz_ = tz;
  }
  ~TimeFormatTest() override {
    if (savedTz_) {
      setenv("TZ", savedTz_->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
    engine::clock::setWallClock({});
  }
  static void zone(const char* rule) {
    setenv("TZ", rule, 1);
    tzset();
  }
  // Today at local noon of that date.
  static void today(int year, int month, int day) {
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = 12;
    // With -1 mktime decides whether summer time applies; the 0 left by tm{} would claim standard
    // time and shift a summer noon by an hour.
    tm.tm_isdst = -1;
    const double now = static_cast<double>(std::mktime(&tm));
    engine::clock::setWallClock([now] { return now; });
  }

 private:
  std::optional<std::string> savedTz_;
};

}  // namespace

TEST_F(TimeFormatTest, DurationsInChineseAndInDigits) {
  // Zero minutes are left out but zero seconds are shown, as for 3600. 90061 is 86400 + 3600 + 60
  // + 1, one of each unit, and 59.9 is cut, not rounded.
  struct Case {
    double seconds;
    const char* text;
  } texts[] = {{3661, "1时1分1秒"}, {3600, "1时0秒"}, {59, "59秒"}, {0, "0秒"}, {90061, "1天1时1分1秒"}, {59.9, "59秒"}};
  for (const auto& c : texts) EXPECT_EQ(t::secToStr(c.seconds), c.text) << c.seconds;
  // Hours run past 24 here instead of turning into days: 24 + 1 gives 25.
  EXPECT_EQ(t::secToDayTime(90061), "25:01:01");
  EXPECT_EQ(t::secToDayTime(), "00:00:00");
  EXPECT_EQ(t::secToHourTime(3661), "01:01");
  EXPECT_EQ(t::secToMinuteTime(125), "05");
  const t::DayTime split = t::getCurTime(90061.7);
  EXPECT_EQ(split.days, 1);
  EXPECT_EQ(split.hours, 1);
  EXPECT_EQ(split.minutes, 1);
  EXPECT_EQ(split.seconds, 1);
}

TEST_F(TimeFormatTest, DatesOfATimestampFollowTheLocalZone) {
  struct Case {
    const char* zone;
    const char* date;
    const char* chinese;
  } cases[] = {
      {kChina, "2024-02-29 12:34:56", "2024年02月29日 12时34分56秒"},
      {kUtc, "2024-02-29 04:34:56", "2024年02月29日 04时34分56秒"},
      {kEurope, "2024-02-29 05:34:56", "2024年02月29日 05时34分56秒"},
  };
  for (const auto& c : cases) {
    zone(c.zone);
    EXPECT_EQ(t::formatDate(1709181296), c.date) << c.zone;
    EXPECT_EQ(t::sSec2DateTime(1709181296.9), c.date) << c.zone;
    EXPECT_EQ(t::sSec2DateTimeCn(1709181296, false), c.chinese) << c.zone;
    EXPECT_EQ(t::sSec2DateTimeCn(1709181296, true), "2024年02月29日") << c.zone;
    // The printed local text has to lead back to the same timestamp under the same zone.
    EXPECT_EQ(t::formatSecond(c.date), 1709181296) << c.zone;
  }
}

TEST_F(TimeFormatTest, ParsingLeavesSummerTimeToTheSystemAndRefusesOtherTexts) {
  zone(kEurope);
  // Noon in summer time is 10:00 UTC; the winter offset would give a value 3600 higher.
  EXPECT_EQ(t::formatSecond("2024-07-01 12:00:00"), 1719828000);
  EXPECT_EQ(t::sDate2Sec("2024-07-01 12:00:00"), 1719828000);
  for (const char* bad : {"", "2024-07-01", "2024/07/01 12:00:00", "2024-07-01 12:00:00 trailing"}) {
    EXPECT_THROW(t::formatSecond(bad), std::invalid_argument) << bad;
  }
}

// 1900 is no leap year but 2000 is, being divisible by 400. March 2024 in Central Europe is an
// hour short, so whole days counted from its seconds would come to 30.
TEST_F(TimeFormatTest, DaysOfAMonthByTheCalendar) {
  struct Case {
    const char* zone;
    int year, month, days;
  } cases[] = {
      {kChina, 2024, 2, 29}, {kChina, 2023, 2, 28}, {kChina, 1900, 2, 28}, {kChina, 2000, 2, 29},
      {kChina, 2024, 12, 31}, {kEurope, 2024, 3, 31}, {kEurope, 2024, 10, 31}, {kUtc, 2024, 4, 30},
  };
  for (const auto& c : cases) {
    zone(c.zone);
    EXPECT_EQ(t::getDayNumOfMonth(c.year, c.month), c.days) << c.zone << " " << c.year << "-" << c.month;
  }
  zone(kChina);
  today(2023, 2, 10);
  EXPECT_EQ(t::getDayNumOfMonth(), 28);
  // The month left out comes from today, here February.
  EXPECT_EQ(t::getDayNumOfMonth(2024), 29);
  EXPECT_THROW(t::getDayNumOfMonth(2024, 13), std::invalid_argument);
}

TEST_F(TimeFormatTest, DaysOfTheLocalMonthOfATimestamp) {
  // 2024-03-01 00:30 in China is still 29 February in UTC.
  zone(kChina);
  EXPECT_EQ(t::getDayNumOfMonthBySec(1709224200), 31);
  zone(kUtc);
  EXPECT_EQ(t::getDayNumOfMonthBySec(1709224200), 29);
}

// Both ends belong to the window, which crosses a month end; 1 May shows that the day number alone
// does not decide.
TEST_F(TimeFormatTest, NationalDayWindowFrom25SeptemberTo7October) {
  struct Case {
    int month, day;
    bool holiday;
  } cases[] = {{9, 24, false}, {9, 25, true}, {9, 30, true}, {10, 1, true}, {10, 7, true}, {10, 8, false}, {5, 1, false}};
  zone(kChina);
  for (const auto& c : cases) {
    today(2024, c.month, c.day);
    EXPECT_EQ(t::isNationalDay(), c.holiday) << c.month << "-" << c.day;
  }
  // 2024-10-08 00:30 in China, still 7 October in UTC.
  engine::clock::setWallClock([] { return 1728318600.0; });
  EXPECT_FALSE(t::isNationalDay());
  zone(kUtc);
  EXPECT_TRUE(t::isNationalDay());
}

// True for a date strictly after today. 1 January 2025 has a smaller month and day than 31
// December 2024, so the year has to weigh first.
TEST_F(TimeFormatTest, HistoryTimeIsADateStillToCome) {
  zone(kChina);
  today(2024, 12, 31);
  struct Case {
    int year, month, day;
    bool toCome;
  } cases[] = {{2024, 12, 31, false}, {2025, 1, 1, true}, {2024, 12, 30, false}, {2025, 12, 1, true}, {2023, 12, 31, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(t::isHistroyTime(c.year, c.month, c.day), c.toCome) << c.year << "-" << c.month << "-" << c.day;
  }
  today(2025, 1, 1);
  EXPECT_FALSE(t::isHistroyTime(2025, 1, 1));
  EXPECT_FALSE(t::isHistroyTime(2024, 12, 31));
  EXPECT_TRUE(t::isHistroyTime(2025, 1, 2));
}
