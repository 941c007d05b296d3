#pragma once
// Durations and local dates as texts, date-time texts parsed, the days of a
// month, and today's date (from the engine's wall clock) against the
// National Day holiday and a given date. Seconds are rounded down
// throughout; local time follows the system's time zone rules (TZ).
//
// In helpers::time, as a global `time` would clash with the C library's.
#include <optional>
#include <string>

namespace helpers::time {

struct DayTime {
  long long days = 0;
  int hours = 0;
  int minutes = 0;
  int seconds = 0;
};

// --- durations ----------------------------------------------------------------
DayTime getCurTime(double seconds);
// "1天1时1分1秒": each of days, hours and minutes only when above 0, the
// seconds always.
std::string secToStr(double seconds);
// "25:01:01": total hours, minutes, seconds.
std::string secToDayTime(std::optional<double> seconds = std::nullopt);
// "01:01": minutes and seconds within the hour.
std::string secToHourTime(double seconds);
// "05": seconds within the minute.
std::string secToMinuteTime(double seconds);

// --- dates --------------------------------------------------------------------
// "2024-02-29 12:34:56" in local time.
std::string formatDate(double timestamp);
std::string sSec2DateTime(double timestamp);
// "2024年02月29日", or with the time "2024年02月29日 12时34分56秒".
std::string sSec2DateTimeCn(double timestamp, bool dateOnly);
// The timestamp of a local "year-month-day hour:minute:second"; daylight
// saving is the system's to decide. A text not of that form raises
// std::invalid_argument.
double formatSecond(const std::string& text);
double sDate2Sec(const std::string& text);

// Days of the month by the calendar (absent: the present year or month).
int getDayNumOfMonth(std::optional<int> year = std::nullopt, std::optional<int> month = std::nullopt);
// Days of the local month the timestamp falls in.
int getDayNumOfMonthBySec(double timestamp);
// Today lies from 25 September to 7 October.
bool isNationalDay();
// Today is strictly before the given date.
bool isHistroyTime(int year, int month, int day);

}  // namespace helpers::time
