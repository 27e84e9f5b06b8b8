/*
 * Covers finding dates in text, rewriting them in a chosen style or template, and filling in
 * placeholders for the current date. The detector is called directly to settle what counts as a
 * date, and the actions run on plain or attributed text. The fixture switches ICU's process-wide
 * default locale for each test and puts the former one back, since month names and field order
 * depend on it.
 */
#include "actions/DateAction.h"

#include <gtest/gtest.h>
#include <unicode/uloc.h>

#include "helpers/KQAttributedStringDates.h"
#include "helpers/KQDateUtilities.h"
#include "platform/AttributedString.h"
#include "platform/DateDetector.h"
#include "support/Concurrently.h"

namespace qv {
namespace {

// Formats are checked in US English.
class DateActionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UErrorCode status = U_ZERO_ERROR;
    // Must be read before the next call replaces the default; TearDown has nothing else to restore
    // from.
    saved_ = uloc_getDefault();
    uloc_setDefault("en_US", &status);
  }
  void TearDown() override {
    UErrorCode status = U_ZERO_ERROR;
    uloc_setDefault(saved_.c_str(), &status);
  }

  static String perform(BaseAction&& action, const String& text) {
    AttributedString attributed(text);
    action.performAction(attributed);
    return attributed.string();
  }

  std::string saved_;
};

// With the year last, slashes and hyphens are read month first, so 3/7/2024 is March 7, unless the
// first number cannot be a month: 13/7/2024 is July 13. Dots are read day first, and the year 99
// becomes 1999.
TEST_F(DateActionTest, DetectsNumericAndWrittenDates) {
  const struct {
    const char16_t* text;
    int year, month, day;
  } cases[] = {
      {u"2024-03-07", 2024, 3, 7},     {u"3/7/2024", 2024, 3, 7},          {u"13/7/2024", 2024, 7, 13},
      {u"7.3.2024", 2024, 3, 7},       {u"3-7-99", 1999, 3, 7},            {u"March 7, 2024", 2024, 3, 7},
      {u"thu, SEPT 5th 2024", 2024, 9, 5}, {u"7 Dec. 2024", 2024, 12, 7}, {u"(29 Feb 2024)", 2024, 2, 29},
  };
  for (const auto& row : cases) {
    const auto dates = platform::DateDetector::detectDates(row.text);
    // Asserted so that dates[0] below is not read from an empty list.
    ASSERT_EQ(dates.size(), 1u) << toUtf8(row.text);
    EXPECT_EQ(std::tie(dates[0].year, dates[0].month, dates[0].day), std::tie(row.year, row.month, row.day))
        << toUtf8(row.text);
  }
  // Refused are days the month lacks, numbers that run on into further digits, fields or letters,
  // and a month without a day.
  for (const char16_t* text : {u"2/30/2024", u"29 Feb 2023", u"12345-03-07", u"1/2/3/2024", u"v1.2.2024x", u"March 2024"}) {
    EXPECT_TRUE(platform::DateDetector::detectDates(text).empty()) << toUtf8(text);
  }
}

TEST_F(DateActionTest, RewritesDatesInAStyleWithoutTime) {
  EXPECT_EQ(perform(DateAction::withFormat(3), u"Due 3/7/2024; paid 2024-03-08."), u"Due March 7, 2024; paid March 8, 2024.");
  EXPECT_EQ(perform(DateAction::withFormat(1), u"March 7, 2024"), u"3/7/24");
  EXPECT_EQ(perform(DateAction::withFormat(7), u"March 7, 2024"), u"March 7, 2024");
}

TEST_F(DateActionTest, ReplacedDatesKeepTheirAttributes) {
  AttributedString text(u"x ");
  text.append(u"3/7/2024", {{AttributeName::Color, Color::white()}});
  DateAction::withTemplate(u"yyyy-MM-dd").performAction(text);
  EXPECT_EQ(text.string(), u"x 2024-03-07");
  EXPECT_NE(text.attribute(AttributeName::Color, 2), nullptr);
  EXPECT_EQ(text.attribute(AttributeName::Color, 0), nullptr);
}

TEST_F(DateActionTest, ReplacesDateNowPlaceholders) {
  const Date now = dateNow();
  const String medium = kq_dateString(now, 2);
  const String shortDate = kq_dateString(now, 1);
  const String longDate = kq_dateString(now, 3);
  const String us = DateNowAction::dateString(now, u"MM-dd-yyyy");
  // The token matches in lower case too, LONGER counts as long, and an unknown suffix falls back
  // to the medium style. In a numeric pattern, mm still means months. A line break before the
  // closing brace prevents a match.
  const struct {
    const char16_t* text;
    String expected;
  } cases[] = {
      {u"[${DATENOW}]", u"[" + medium + u"]"},
      {u"${datenow-short}", shortDate},
      {u"${DATENOW-LONGER}", longDate},
      {u"${DATENOW-MM-DD-YYYY}", us},
      {u"${DATENOW-YY-MM-DD}", medium},
      {u"${DATENOW(SHORT)}", medium},
      {u"${DATENOW-}", medium},
      {u"a ${DATENOW-yyyy-mm-dd} b ${DATENOW}", u"a " + DateNowAction::dateString(now, u"yyyy-MM-dd") + u" b " + medium},
      {u"${DATENOW\n}", u"${DATENOW\n}"},
      {u"no token", u"no token"},
  };
  for (const auto& row : cases) EXPECT_EQ(perform(DateNowAction(), row.text), row.expected) << toUtf8(row.text);
  EXPECT_EQ(us.size(), 10u);
}

TEST_F(DateActionTest, ThreadsFindAndRewriteDatesAtOnce) {
  String text;
  // Each repeat holds two dates, hence 200 below, and a placeholder that is never closed, so
  // DateNowAction has to search yet return the text unchanged.
  for (int i = 0; i < 100; ++i) text += u"Due 3/7/2024, paid March 8, 2024; no ${DATENOW placeholder. ";
  // Computed before the concurrent part starts, as the reference for its results.
  const String rewritten = perform(DateAction::withFormat(1), text);
  const size_t dates = platform::DateDetector::detectDates(text).size();
  ASSERT_EQ(dates, 200u);
  qv::testing::runConcurrently(4, [&](int) {
    for (int round = 0; round < 10; ++round) {
      EXPECT_EQ(platform::DateDetector::detectDates(text).size(), dates);
      EXPECT_EQ(perform(DateAction::withFormat(1), text), rewritten);
      EXPECT_EQ(perform(DateNowAction(), text), text);
    }
  });
}

}  // namespace
}  // namespace qv
