// Rewriting the dates of a text into one form, and the date texts of the date actions.
//
// kq_standardizeWithDateStyle and kq_standardizeWithDateFormatTemplate find the dates of the text
// with platform::DateDetector and replace each, from the last to the first, by the same day
// written in the requested form; a replacement takes the attributes of the date's first
// character. Neither ever writes a time. Formatting uses ICU in the current locale and time zone.
// A style outside 1 to 4, or a pattern ICU rejects, leaves the text unchanged.
#pragma once

#include <cstdint>

#include "platform/AttributedString.h"
#include "platform/Value.h"

namespace qv {

// `style` is the platform's date-style value: 1 short, 2 medium, 3 long, 4 full.
void kq_standardizeWithDateStyle(AttributedString& text, int64_t style);
// `pattern` in ICU's date-pattern syntax, e.g. "MM-dd-yyyy".
void kq_standardizeWithDateFormatTemplate(AttributedString& text, StringView pattern);

// `date` in a date style without time (as above); empty for another style.
String kq_dateString(const Date& date, int64_t style);
// `date` written with `pattern`; empty when ICU rejects the pattern.
String kq_dateString(const Date& date, StringView pattern);

}  // namespace qv
