/*
 * Converts between moments, kept as seconds since 1 January 2001 UTC, and day numbers, calendar
 * days and display texts. Day numbers are plain UTC arithmetic, while the texts and
 * kq_dateWithMonthDayYear use ICU's default time zone, so near midnight the two can name different
 * days.
 */
#include "helpers/KQDateUtilities.h"

#include <unicode/ucal.h>
#include <unicode/udat.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>

namespace qv {
namespace {

constexpr int64_t kSecondsPerDay = 86400;
// 2000 was a leap year, hence 366 and not 365.
constexpr int64_t kDaysBefore2001 = 366;
constexpr double kUnixSecondsAt2001 = 978307200;

String format(const Date& date, UDateFormatStyle timeStyle) {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<UDateFormat, decltype(&udat_close)> formatter(
      udat_open(timeStyle, UDAT_MEDIUM, nullptr, nullptr, 0, nullptr, 0, &status), udat_close);
  if (U_FAILURE(status)) return {};
  UDate millis = (date.secondsSince2001 + kUnixSecondsAt2001) * 1000;
  UChar buffer[128];
  int32_t length = udat_format(formatter.get(), millis, buffer, 128, nullptr, &status);
  // A text longer than the buffer counts as a failure too and gives an empty string.
  if (U_FAILURE(status)) return {};
  return String(reinterpret_cast<const char16_t*>(buffer), static_cast<size_t>(length));
}

}  // namespace

Date dateNow() {
  auto since1970 = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch());
  return {since1970.count() - kUnixSecondsAt2001};
}

int64_t kq_todayAsInteger() { return kq_DaysInteger(dateNow()); }

int64_t kq_DaysInteger(const Date& date) {
  double seconds = std::floor(date.secondsSince2001);
  if (!std::isfinite(seconds)) return kDaysBefore2001;
  // Floor instead of a plain cast: one second before 2001 gives -1 and so day 365, where a cast
  // would give 366.
  double days = std::floor(seconds / kSecondsPerDay);
  // Keeps the cast below within the range of int64_t.
  days = std::clamp(days, -9.0e15, 9.0e15);
  return static_cast<int64_t>(days) + kDaysBefore2001;
}

Date kq_dateFromInteger(int64_t day) {
  return {static_cast<double>(day - kDaysBefore2001) * kSecondsPerDay};
}

String kq_formattedLogString(const Date& date) { return format(date, UDAT_MEDIUM); }

String kq_mediumDateString(const Date& date) { return format(date, UDAT_NONE); }

std::optional<Date> kq_dateWithMonthDayYear(int month, int day, int year) {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<UCalendar, decltype(&ucal_close)> calendar(
      ucal_open(nullptr, 0, nullptr, UCAL_GREGORIAN, &status), ucal_close);
  if (U_FAILURE(status)) return std::nullopt;
  // With lenient off, 31 February fails in ucal_getMillis instead of becoming a day in March.
  // ucal_clear then drops the current time, including the milliseconds that ucal_setDateTime does
  // not set.
  ucal_setAttribute(calendar.get(), UCAL_LENIENT, 0);
  ucal_clear(calendar.get());
  ucal_set(calendar.get(), UCAL_ERA, 1);
  ucal_setDateTime(calendar.get(), year, month - 1, day, 0, 0, 0, &status);
  UDate millis = ucal_getMillis(calendar.get(), &status);
  if (U_FAILURE(status)) return std::nullopt;
  return Date{millis / 1000 - kUnixSecondsAt2001};
}

}  // namespace qv
