// The date actions of the built-in table.
//
// DateAction rewrites every date found in the text into one form: a date style (`format` 1 short,
// 2 medium, 3 long, 4 full) or, when `format` is 0, the date pattern `dateTemplate`. See
// helpers/KQAttributedStringDates.h for which dates are found.
//
// DateNowAction replaces each "${DATENOW...}" placeholder (any case, on one line, up to the first
// "}") by today's date: medium style, or the form named after a "-": SHORT, MEDIUM, LONG, FULL,
// MM-DD-YYYY, DD-MM-YYYY or YYYY-MM-DD, compared by prefix without regard to case; any other
// form gives the medium date. The date takes the attributes of the placeholder's first character.
#pragma once

#include <cstdint>

#include "engine/BaseAction.h"
#include "platform/String.h"
#include "platform/Value.h"

namespace qv {

class DateAction : public BaseAction {
 public:
  static DateAction withFormat(int64_t format) { return DateAction(format, {}); }
  static DateAction withTemplate(String pattern) { return DateAction(0, std::move(pattern)); }

  int64_t format() const { return format_; }
  const String& dateTemplate() const { return template_; }

  void performAction(AttributedString& text) override;

 private:
  DateAction(int64_t format, String pattern) : format_(format), template_(std::move(pattern)) {}

  int64_t format_;
  String template_;
};

class DateNowAction : public BaseAction {
 public:
  void performAction(AttributedString& text) override;

  // `date` written with `pattern` in the current locale and time zone.
  static String dateString(const Date& date, StringView pattern);
};

}  // namespace qv
