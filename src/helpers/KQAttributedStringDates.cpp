/*
 * Formats dates through ICU and uses that to rewrite the dates found in a text. Each public
 * function first builds a formatter from a style or a pattern. A null formatter stands for a
 * rejected request: the rewriting then does nothing and the date strings come out empty.
 */
#include "helpers/KQAttributedStringDates.h"

#include <unicode/udat.h>

#include <memory>
#include <optional>

#include "helpers/KQDateUtilities.h"
#include "platform/DateDetector.h"

namespace qv {
namespace {

// Seconds from the Unix epoch to the start of 2001 in UTC: 11323 days of 86400 seconds.
constexpr double kUnixSecondsAt2001 = 978307200;

using Formatter = std::unique_ptr<UDateFormat, decltype(&udat_close)>;

Formatter formatterOfStyle(int64_t style) {
  static const UDateFormatStyle styles[] = {UDAT_SHORT, UDAT_MEDIUM, UDAT_LONG, UDAT_FULL};
  if (style < 1 || style > 4) return Formatter(nullptr, udat_close);
  UErrorCode status = U_ZERO_ERROR;
  // The first argument is the time style, the second the date style; style 2 picks UDAT_MEDIUM.
  Formatter formatter(udat_open(UDAT_NONE, styles[style - 1], nullptr, nullptr, 0, nullptr, 0, &status), udat_close);
  if (U_FAILURE(status)) return Formatter(nullptr, udat_close);
  return formatter;
}

Formatter formatterOfPattern(StringView pattern) {
  UErrorCode status = U_ZERO_ERROR;
  Formatter formatter(udat_open(UDAT_PATTERN, UDAT_PATTERN, nullptr, nullptr, 0,
                                reinterpret_cast<const UChar*>(pattern.data()), static_cast<int32_t>(pattern.size()),
                                &status),
                      udat_close);
  if (U_FAILURE(status)) return Formatter(nullptr, udat_close);
  return formatter;
}

String format(const Formatter& formatter, const Date& date) {
  if (!formatter) return {};
  UErrorCode status = U_ZERO_ERROR;
  const UDate millis = (date.secondsSince2001 + kUnixSecondsAt2001) * 1000;
  // Asks only for the length. ICU reports an overflow for the missing buffer, which counts as a
  // failure code and is therefore let through.
  const int32_t length = udat_format(formatter.get(), millis, nullptr, 0, nullptr, &status);
  if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status)) return {};
  String result(static_cast<size_t>(length), u'\0');
  // Needed because ICU calls return at once when handed a failed status.
  status = U_ZERO_ERROR;
  udat_format(formatter.get(), millis, reinterpret_cast<UChar*>(result.data()), length, nullptr, &status);
  if (U_FAILURE(status)) return {};
  return result;
}

void standardize(AttributedString& text, const Formatter& formatter) {
  if (!formatter) return;
  const std::vector<platform::DetectedDate> dates = platform::DateDetector::detectDates(text.string());
  // Going backwards keeps the ranges still to come valid, since a replacement of another length
  // shifts only the text after it.
  for (auto found = dates.rbegin(); found != dates.rend(); ++found) {
    const std::optional<Date> day = kq_dateWithMonthDayYear(found->month, found->day, found->year);
    if (!day) continue;
    const String written = format(formatter, *day);
    // A failed format leaves the date's text in place instead of deleting it.
    if (!written.empty()) text.replaceCharacters(found->range, written);
  }
}

}  // namespace

void kq_standardizeWithDateStyle(AttributedString& text, int64_t style) { standardize(text, formatterOfStyle(style)); }

void kq_standardizeWithDateFormatTemplate(AttributedString& text, StringView pattern) {
  standardize(text, formatterOfPattern(pattern));
}

String kq_dateString(const Date& date, int64_t style) { return format(formatterOfStyle(style), date); }

String kq_dateString(const Date& date, StringView pattern) { return format(formatterOfPattern(pattern), date); }

}  // namespace qv
