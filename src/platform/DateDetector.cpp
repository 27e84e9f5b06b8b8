/*
 * Finds dates by running one compiled pattern over the text and turning each match's groups into
 * year, month and day. The pattern has four alternatives with fixed group numbers, and detectDates
 * tells which one matched by whether its first group is set. The pattern checks only the shape;
 * exists then asks ICU's calendar whether the day is real, so a match can still be dropped.
 */
#include "platform/DateDetector.h"

#include <unicode/ucal.h>

#include <memory>

#include "platform/Regex.h"

namespace qv::platform {
namespace {

// The outer parentheses are the one capturing group; the inner ones must stay non-capturing, or
// the group numbers that detectDates reads would shift.
constexpr char16_t kMonth[] =
    u"(jan(?:uary)?|feb(?:ruary)?|mar(?:ch)?|apr(?:il)?|may|june?|july?|aug(?:ust)?|"
    u"sep(?:t(?:ember)?)?|oct(?:ober)?|nov(?:ember)?|dec(?:ember)?)";
constexpr char16_t kWeekday[] = u"(?:(?:mon|tue|wed|thu|fri|sat|sun)[a-z]*\\.?,?\\s+)?";

// Groups: 1-3 year first; 4-7 numeric (5 the separator); 8-10 month first; 11-13 day first.
const Regex& datePattern() {
  static const Regex compiled = [] {
    const String month = kMonth;
    // The back-reference \5 wants the same separator twice, so "3/7-2024" is no date. The closing
    // lookahead refuses a "." only before a digit, so a date may end a sentence.
    const String pattern = String(u"(?<![\\w/.-])(?:") + u"(\\d{4})-(\\d{1,2})-(\\d{1,2})" + u"|" +
                           u"(\\d{1,2})([/.-])(\\d{1,2})\\5(\\d{4}|\\d{2})" + u"|" + kWeekday + month +
                           u"\\.?\\s+(\\d{1,2})(?:st|nd|rd|th)?,?\\s+(\\d{4})" + u"|" + kWeekday +
                           u"(\\d{1,2})(?:st|nd|rd|th)?\\s+" + month + u"\\.?,?\\s+(\\d{4})" +
                           u")(?![\\w/-]|\\.\\d)";
    RegexOptions options;
    options.caseInsensitive = true;
    return Regex::make(pattern, options).value();
  }();
  // Searching changes a matcher, so each thread searches with a copy of its own (a clone of the
  // compiled pattern, made once per thread).
  thread_local const Regex pattern = compiled;
  return pattern;
}

int number(StringView text, Range range) {
  int value = 0;
  for (int64_t i = range.location; i < range.location + range.length; ++i) value = value * 10 + (text[i] - u'0');
  return value;
}

// Compares only the first three letters, enough to tell the months apart. Setting bit 0x20 lowers
// an ASCII capital, so "SEPT" becomes "sep" and gives 9.
int monthNamed(StringView text, Range range) {
  static const char16_t* const names[] = {u"jan", u"feb", u"mar", u"apr", u"may", u"jun",
                                          u"jul", u"aug", u"sep", u"oct", u"nov", u"dec"};
  String start;
  for (int64_t i = 0; i < 3; ++i) start += static_cast<char16_t>(text[range.location + i] | 0x20);
  for (int i = 0; i < 12; ++i) {
    if (start == names[i]) return i + 1;
  }
  return 0;
}

bool exists(int year, int month, int day) {
  if (month < 1 || month > 12 || day < 1 || day > 31) return false;
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<UCalendar, decltype(&ucal_close)> calendar(
      ucal_open(u"UTC", -1, "", UCAL_GREGORIAN, &status), ucal_close);
  if (U_FAILURE(status)) return false;
  // Set to the first, which every month has, so that the date cannot roll into the next month. For
  // 2/30/2024 ICU then answers 29 as the last day, and 30 is refused.
  ucal_setDate(calendar.get(), year, month - 1, 1, &status);
  return U_SUCCESS(status) && day <= ucal_getLimit(calendar.get(), UCAL_DATE, UCAL_ACTUAL_MAXIMUM, &status);
}

}  // namespace

std::vector<DetectedDate> DateDetector::detectDates(StringView text) {
  std::vector<DetectedDate> dates;
  datePattern().forEachMatch(text, {0, static_cast<int64_t>(text.size())}, [&](const RegexMatch& match) {
    DetectedDate date{match.range()};
    if (match.group(1).location != NotFound) {
      date.year = number(text, match.group(1));
      date.month = number(text, match.group(2));
      date.day = number(text, match.group(3));
    } else if (match.group(4).location != NotFound) {
      int first = number(text, match.group(4));
      int second = number(text, match.group(6));
      // "3/7/2024" is March 7, while "13/2/2024" is February 13, as 13 cannot be a month.
      const bool dayFirst = text[match.group(5).location] == u'.' || first > 12;
      date.month = dayFirst ? second : first;
      date.day = dayFirst ? first : second;
      date.year = number(text, match.group(7));
      // The written length decides: "49" becomes 2049 and "50" becomes 1950, while a four-digit
      // year stays as it is.
      if (match.group(7).length == 2) date.year += date.year < 50 ? 2000 : 1900;
    } else if (match.group(8).location != NotFound) {
      date.month = monthNamed(text, match.group(8));
      date.day = number(text, match.group(9));
      date.year = number(text, match.group(10));
    } else {
      date.day = number(text, match.group(11));
      date.month = monthNamed(text, match.group(12));
      date.year = number(text, match.group(13));
    }
    if (exists(date.year, date.month, date.day)) dates.push_back(date);
    return true;
  });
  return dates;
}

}  // namespace qv::platform
