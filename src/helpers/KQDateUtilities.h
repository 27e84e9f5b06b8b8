// Day numbers and the date texts of logs and lists.
//
// A day number counts whole UTC days since 1 January 2000 (1 January 2001, the reference date, is
// 366); days before are counted with floor division, so every moment of a UTC day has the same
// number, before 2001 too. Formatting uses ICU in the current locale and time zone. Thread-safe.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/String.h"
#include "platform/Value.h"

namespace qv {

Date dateNow();
int64_t kq_todayAsInteger();
int64_t kq_DaysInteger(const Date& date);
// The start (00:00:00 UTC) of the day.
Date kq_dateFromInteger(int64_t day);
// Medium date and medium time, e.g. "Jan 5, 2024, 3:04:05 PM".
String kq_formattedLogString(const Date& date);
// Medium date without time.
String kq_mediumDateString(const Date& date);
// 00:00 local time of the given day in the Gregorian calendar (the current era); nothing for a
// day that does not exist.
std::optional<Date> kq_dateWithMonthDayYear(int month, int day, int year);

}  // namespace qv
