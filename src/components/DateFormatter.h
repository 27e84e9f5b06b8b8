// DateFormatter turns dates into text and back by an ICU date pattern ("yyyy-MM-dd HH:mm"), in a
// fixed locale and time zone: the formatter of the coder's `formatted` date strategies.
//
// Thread-safe: one formatter may serve several coders at once (calls are serialised).
#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/String.h"
#include "platform/Value.h"

namespace qv {

class DateFormatter {
 public:
  // `timeZone` is an Olson name or "UTC"; `locale` an ICU locale identifier. A pattern ICU refuses
  // gives a formatter that formats to "" and parses nothing.
  explicit DateFormatter(const String& pattern, const std::string& timeZone = "UTC",
                         const std::string& locale = "en_US_POSIX");
  ~DateFormatter();
  DateFormatter(const DateFormatter&) = delete;
  DateFormatter& operator=(const DateFormatter&) = delete;

  String string(Date date) const;
  // The date that the whole of `text` writes by the pattern, or nothing (strict: no lenient guess).
  std::optional<Date> date(StringView text) const;

 private:
  void* format_ = nullptr;  // the ICU UDateFormat
  mutable std::mutex mutex_;
};

}  // namespace qv
