/*
 * Turns second counts into durations and local dates, and parses local date texts back into
 * timestamps. The duration texts all start from getCurTime, which splits the count into days and a
 * rest within the day. The date texts go through localDate, and the questions about today feed it
 * the engine's wall clock.
 */
#include "app/utils/TimeFormat.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <stdexcept>
#include <tuple>

#include "engine/base/Clock.h"

namespace helpers::time {
namespace {

constexpr long long kDay = 86400;

long long floorSeconds(double seconds) { return static_cast<long long>(std::floor(seconds)); }

std::tm localDate(double timestamp) {
  const std::time_t t = static_cast<std::time_t>(floorSeconds(timestamp));
  std::tm tm{};
  localtime_r(&t, &tm);
  return tm;
}

std::tm today() { return localDate(engine::clock::wallSeconds()); }

std::string strftimeText(double timestamp, const char* format) {
  const std::tm tm = localDate(timestamp);
  char text[64];
  // strftime returns 0 when the text does not fit, so the result is then empty rather than an
  // undefined buffer.
  const std::size_t n = std::strftime(text, sizeof text, format, &tm);
  return std::string(text, n);
}

// The parameters are long long to match %lld, so int fields are widened at the call; snprintf
// ignores values the format does not use.
std::string printed(const char* format, long long a, long long b = 0, long long c = 0) {
  char text[64];
  std::snprintf(text, sizeof text, format, a, b, c);
  return text;
}

bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

}  // namespace

DayTime getCurTime(double seconds) {
  const long long s = floorSeconds(seconds);
  DayTime t;
  // Integer division truncates towards zero, so negative counts are rounded down by hand. For s =
  // -1 this gives -(86400 / 86400) = -1 day, leaving a rest of 86399, or 23:59:59; the rest is
  // thus never negative.
  t.days = s >= 0 ? s / kDay : -((-s + kDay - 1) / kDay);
  const long long rest = s - t.days * kDay;
  t.hours = static_cast<int>(rest / 3600);
  t.minutes = static_cast<int>(rest % 3600 / 60);
  t.seconds = static_cast<int>(rest % 60);
  return t;
}

std::string secToStr(double seconds) {
  const DayTime t = getCurTime(seconds);
  std::string text;
  if (t.days > 0) text += std::to_string(t.days) + "天";
  if (t.hours > 0) text += std::to_string(t.hours) + "时";
  if (t.minutes > 0) text += std::to_string(t.minutes) + "分";
  return text + std::to_string(t.seconds) + "秒";
}

std::string secToDayTime(std::optional<double> seconds) {
  const DayTime t = getCurTime(seconds.value_or(0.0));
  // Days are folded into the hours: 90061 seconds are 1 day and 1:01:01, printed as "25:01:01".
  return printed("%02lld:%02lld:%02lld", t.days * 24 + t.hours, t.minutes, t.seconds);
}

std::string secToHourTime(double seconds) {
  const DayTime t = getCurTime(seconds);
  return printed("%02lld:%02lld", t.minutes, t.seconds);
}

std::string secToMinuteTime(double seconds) { return printed("%02lld", getCurTime(seconds).seconds); }

std::string formatDate(double timestamp) { return strftimeText(timestamp, "%Y-%m-%d %H:%M:%S"); }

std::string sSec2DateTime(double timestamp) { return formatDate(timestamp); }

std::string sSec2DateTimeCn(double timestamp, bool dateOnly) {
  return strftimeText(timestamp, dateOnly ? "%Y年%m月%d日" : "%Y年%m月%d日 %H时%M分%S秒");
}

double formatSecond(const std::string& text) {
  int year, month, day, hour, minute, second, used = 0;
  // %n stores how many characters were read and does not add to the returned count, hence 6.
  // Comparing it with the size rejects trailing text; it is looked at only after all six fields
  // matched.
  if (std::sscanf(text.c_str(), "%d-%d-%d %d:%d:%d%n", &year, &month, &day, &hour, &minute, &second, &used) != 6 ||
      static_cast<std::size_t>(used) != text.size()) {
    throw std::invalid_argument("not a date and time of the form 2024-07-01 12:00:00: " + text);
  }
  std::tm tm{};
  // std::tm counts years from 1900 and months from 0, so July 2024 is stored as 124 and 6.
  tm.tm_year = year - 1900;
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  tm.tm_hour = hour;
  tm.tm_min = minute;
  tm.tm_sec = second;
  // A negative value makes mktime work out whether daylight saving applies; 0 would claim standard
  // time.
  tm.tm_isdst = -1;
  return static_cast<double>(std::mktime(&tm));
}

double sDate2Sec(const std::string& text) { return formatSecond(text); }

int getDayNumOfMonth(std::optional<int> year, std::optional<int> month) {
  const std::tm now = today();
  const int y = year.value_or(now.tm_year + 1900);
  const int m = month.value_or(now.tm_mon + 1);
  // This must precede the table lookup, which uses m - 1 as its index.
  if (m < 1 || m > 12) throw std::invalid_argument("a month from 1 to 12, not " + std::to_string(m));
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && isLeapYear(y) ? 29 : kDays[m - 1];
}

int getDayNumOfMonthBySec(double timestamp) {
  const std::tm tm = localDate(timestamp);
  return getDayNumOfMonth(tm.tm_year + 1900, tm.tm_mon + 1);
}

bool isNationalDay() {
  const std::tm tm = today();
  const int month = tm.tm_mon + 1;
  return (month == 9 && tm.tm_mday >= 25) || (month == 10 && tm.tm_mday <= 7);
}

bool isHistroyTime(int year, int month, int day) {
  const std::tm tm = today();
  // Tuples compare by year, then month, then day, so the later fields count only on a tie and an
  // equal date gives false.
  return std::make_tuple(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday) < std::make_tuple(year, month, day);
}

}  // namespace helpers::time
