/*
 * Checks the conversion between dates and whole UTC day numbers, and the building of calendar
 * dates. Day 0 is 1 January 2000; dates count seconds from 1 January 2001, which is day 366
 * because 2000 was a leap year.
 */
#include "helpers/KQDateUtilities.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(KQDateUtilities, DayNumbersCountUtcDaysWithFloorDivision) {
  struct Case {
    double seconds;
    int64_t day;
  };
  // Half a second before the reference date must be day 365: -0.5 / 86400 floors to -1, while
  // truncation would give 0 and day 366.
  const Case cases[] = {
      {0, 366},
      {86400 + 23 * 3600 + 59 * 60, 367},  // 2 January 2001, 23:59
      {86399.9, 366},
      {-0.5, 365},                          // the last half second of 2000
      {-86400, 365},
      {-86401, 364},
      {-366.0 * 86400, 0},                  // 1 January 2000
  };
  for (const auto& c : cases) EXPECT_EQ(kq_DaysInteger(Date{c.seconds}), c.day) << c.seconds;
  EXPECT_EQ(kq_dateFromInteger(366), Date{0});
  EXPECT_EQ(kq_dateFromInteger(300), Date{-66.0 * 86400});
  for (int64_t day : {-5, 0, 365, 366, 9000}) EXPECT_EQ(kq_DaysInteger(kq_dateFromInteger(day)), day);
  EXPECT_EQ(kq_todayAsInteger(), kq_DaysInteger(dateNow()));
}

TEST(KQDateUtilities, FormatsAndBuildsCalendarDates) {
  EXPECT_FALSE(kq_formattedLogString(Date{0}).empty());
  EXPECT_FALSE(kq_mediumDateString(Date{0}).empty());
  auto date = kq_dateWithMonthDayYear(3, 1, 2024);
  ASSERT_TRUE(date);
  EXPECT_EQ(*kq_dateWithMonthDayYear(3, 2, 2024), Date{date->secondsSince2001 + 86400});
  // An impossible date gives no value instead of rolling over into March.
  EXPECT_FALSE(kq_dateWithMonthDayYear(2, 30, 2023));
}

}  // namespace
}  // namespace qv
