/*
 * Converts between Date, which counts seconds since 2001, and ISO 8601 text in whole seconds,
 * going through seconds since 1970. Writing always gives UTC with "Z" and limits the year to 0000
 * to 9999. Reading takes fixed character positions and needs a zone, either "Z" or an offset such
 * as "+02:00"; any deviation gives nothing. Text written here can be read back, without the
 * fraction of a second.
 */
#include "components/ISO8601DateFormatter.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

namespace qv {

namespace {

// 2001-01-01T00:00:00Z in seconds since 1970: 11323 days of 86400 seconds.
constexpr int64_t UnixSecondsAt2001 = 978307200;
// 0000-01-01T00:00:00Z and 9999-12-31T23:59:59Z in seconds since 1970.
constexpr double EarliestUnixSeconds = -62167219200.0;
constexpr double LatestUnixSeconds = 253402300799.0;

// The number written by `count` digits at `at`, or -1.
int digitsAt(std::string_view text, size_t at, size_t count) {
  // Covers text that ends too early, so callers need not check the length first.
  if (at + count > text.size()) return -1;
  int value = 0;
  for (size_t i = at; i < at + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return -1;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

bool charAt(std::string_view text, size_t at, char c) { return at < text.size() && text[at] == c; }

}  // namespace

std::string iso8601String(Date date) {
  using namespace std::chrono;
  // Rounds towards the past on both sides of 2001: -0.5 becomes -1 and is written as
  // 2000-12-31T23:59:59Z.
  double unixTime = std::floor(date.secondsSince2001) + UnixSecondsAt2001;
  // Limited while still a double, because converting NaN or a value outside the integer's range is
  // undefined. clamp would pass NaN through, so it is mapped to the earliest moment separately.
  auto unixSeconds = static_cast<int64_t>(std::isnan(unixTime) ? EarliestUnixSeconds
                                                               : std::clamp(unixTime, EarliestUnixSeconds, LatestUnixSeconds));
  sys_seconds moment{seconds(unixSeconds)};
  // floor keeps the time of day from being negative before 1970: second -1 is 23:59:59 of the day
  // before.
  sys_days day = floor<days>(moment);
  year_month_day ymd{day};
  hh_mm_ss time{moment - day};
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02uT%02d:%02d:%02dZ", static_cast<int>(ymd.year()),
                static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                static_cast<int>(time.seconds().count()));
  return buffer;
}

std::optional<Date> dateFromISO8601(std::string_view text) {
  using namespace std::chrono;
  int yearValue = digitsAt(text, 0, 4), monthValue = digitsAt(text, 5, 2), dayValue = digitsAt(text, 8, 2);
  int hour = digitsAt(text, 11, 2), minute = digitsAt(text, 14, 2), second = digitsAt(text, 17, 2);
  if (yearValue < 0 || monthValue < 0 || dayValue < 0 || hour < 0 || minute < 0 || second < 0) return std::nullopt;
  if (!charAt(text, 4, '-') || !charAt(text, 7, '-') || !charAt(text, 10, 'T') || !charAt(text, 13, ':') ||
      !charAt(text, 16, ':'))
    return std::nullopt;
  if (hour > 23 || minute > 59 || second > 59) return std::nullopt;
  year_month_day ymd{year(yearValue), month(static_cast<unsigned>(monthValue)), day(static_cast<unsigned>(dayValue))};
  // Rejects days the calendar lacks, such as 2023-02-29.
  if (!ymd.ok()) return std::nullopt;

  int offsetSeconds = 0;
  // The seconds were read from positions 17 and 18, so the text has at least 19 characters and
  // substr cannot throw. An empty rest fails the size test below.
  std::string_view zone = text.substr(19);
  if (zone != "Z") {
    int zoneHours = digitsAt(zone, 1, 2), zoneMinutes = digitsAt(zone, 4, 2);
    if (zone.size() != 6 || (zone[0] != '+' && zone[0] != '-') || zone[3] != ':' || zoneHours < 0 ||
        zoneMinutes < 0 || zoneHours > 23 || zoneMinutes > 59)
      return std::nullopt;
    // The sign covers hours and minutes together: "-05:30" is -19800. The offset is subtracted
    // below, so 14:30 at "+02:00" becomes 12:30 UTC.
    offsetSeconds = (zoneHours * 3600 + zoneMinutes * 60) * (zone[0] == '-' ? -1 : 1);
  }
  int64_t unixSeconds = sys_days(ymd).time_since_epoch().count() * 86400 + hour * 3600 + minute * 60 + second -
                        offsetSeconds;
  return Date{static_cast<double>(unixSeconds - UnixSecondsAt2001)};
}

}  // namespace qv
