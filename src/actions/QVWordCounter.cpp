#include "actions/QVWordCounter.h"

#include <unicode/unum.h>

#include <array>
#include <string>
#include <vector>

#include "platform/StringTable.h"

namespace qv {

namespace {

String decimal(int64_t number) {
  UErrorCode status = U_ZERO_ERROR;
  UNumberFormat* format = unum_open(UNUM_DECIMAL, nullptr, 0, nullptr, nullptr, &status);
  std::array<UChar, 64> buffer{};
  int32_t length = U_SUCCESS(status) ? unum_formatInt64(format, number, buffer.data(), buffer.size(), nullptr, &status) : 0;
  unum_close(format);
  if (U_FAILURE(status)) return fromUtf8(std::to_string(number));
  return String(buffer.data(), static_cast<size_t>(length));
}

// Fills each "%@" of `format` with the next of `arguments`; surplus placeholders stay as they are.
String fillPlaceholders(const String& format, const std::vector<String>& arguments) {
  String result;
  size_t next = 0;
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] == u'%' && i + 1 < format.size() && format[i + 1] == u'@' && next < arguments.size()) {
      result += arguments[next++];
      ++i;
    } else {
      result += format[i];
    }
  }
  return result;
}

}  // namespace

String QVWordCounter::stringFromCountDictionary(const Value& counts) {
  auto count = [&](StringView key) {
    const Value* number = counts.find(key);
    return decimal(number ? number->integerValue() : 0);
  };
  const Value* forSelection = counts.find(u"forSelection");
  const String selection =
      forSelection && forSelection->boolValue() ? platform::localizedString(u"[Selection]") : String();
  return fillPlaceholders(platform::localizedString(u"Paragraphs: %@   Words: %@   Characters: %@ ( %@ )   %@"),
                          {count(u"paragraph"), count(u"word"), count(u"character"), count(u"nospaceschar"),
                           selection});
}

}  // namespace qv
