/*
 * Wraps an ICU date format: the constructor opens it for a pattern, and the two conversions shift
 * between ICU's milliseconds since 1970 and Date's seconds since 2001.
 */
#include "components/DateFormatter.h"

#include <unicode/udat.h>

namespace qv {

namespace {
constexpr double MillisecondsFrom1970To2001 = 978307200000.0;

UDateFormat* handle(void* format) { return static_cast<UDateFormat*>(format); }
}  // namespace

DateFormatter::DateFormatter(const String& pattern, const std::string& timeZone, const std::string& locale) {
  UErrorCode status = U_ZERO_ERROR;
  String zone = fromUtf8(timeZone);
  format_ = udat_open(UDAT_PATTERN, UDAT_PATTERN, locale.c_str(), zone.data(), static_cast<int32_t>(zone.size()),
                      pattern.data(), static_cast<int32_t>(pattern.size()), &status);
  if (U_FAILURE(status)) {
    if (format_ != nullptr) udat_close(handle(format_));
    format_ = nullptr;
    return;
  }
  // Strict parsing refuses out-of-range fields such as month 13 instead of rolling them over.
  udat_setLenient(handle(format_), false);
}

DateFormatter::~DateFormatter() {
  if (format_ != nullptr) udat_close(handle(format_));
}

String DateFormatter::string(Date date) const {
  if (format_ == nullptr) return {};
  std::lock_guard lock(mutex_);
  UErrorCode status = U_ZERO_ERROR;
  UDate millis = date.secondsSince2001 * 1000.0 + MillisecondsFrom1970To2001;
  // This call has no buffer and only asks for the length, so an overflow status is the expected
  // answer.
  int32_t length = udat_format(handle(format_), millis, nullptr, 0, nullptr, &status);
  if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status)) return {};
  String text(static_cast<size_t>(length), u'\0');
  status = U_ZERO_ERROR;
  // The buffer has no room for a terminator; ICU reports that as a warning, which U_FAILURE does
  // not count.
  udat_format(handle(format_), millis, text.data(), length, nullptr, &status);
  return U_FAILURE(status) ? String() : text;
}

std::optional<Date> DateFormatter::date(StringView text) const {
  if (format_ == nullptr) return std::nullopt;
  std::lock_guard lock(mutex_);
  UErrorCode status = U_ZERO_ERROR;
  int32_t position = 0;
  UDate millis = udat_parse(handle(format_), text.data(), static_cast<int32_t>(text.size()), &position, &status);
  // Parsing may stop early, so text left over after the date also counts as a failure.
  if (U_FAILURE(status) || position != static_cast<int32_t>(text.size())) return std::nullopt;
  return Date{(millis - MillisecondsFrom1970To2001) / 1000.0};
}

}  // namespace qv
