/*
 * Reads a number or a truth value from the start of UTF-16 text and ignores what follows it. Each
 * reader skips white space first; integerValue and boolValue then walk the units themselves, while
 * doubleValue copies the ASCII part for strtod_l.
 */
#include "platform/StringNumbers.h"

#include <unicode/uchar.h>

#include <cstdlib>
#include <locale.h>
#include <string>

namespace qv {

namespace {

size_t skipWhiteSpace(StringView text) {
  size_t index = 0;
  while (index < text.size() && u_isUWhiteSpace(text[index])) ++index;
  return index;
}

bool isDigit(char16_t unit) {
  return unit >= u'0' && unit <= u'9';
}

locale_t cLocale() {
  // Created once, on first use, and kept for the life of the process.
  static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return locale;
}

}  // namespace

int64_t integerValue(StringView text) {
  size_t index = skipWhiteSpace(text);
  bool negative = false;
  if (index < text.size() && (text[index] == u'+' || text[index] == u'-')) {
    negative = text[index] == u'-';
    ++index;
  }
  // Accumulate as a negative number so that INT64_MIN is reachable without overflow.
  int64_t magnitude = 0;
  bool saturated = false;
  for (; index < text.size() && isDigit(text[index]); ++index) {
    if (saturated) continue;
    int digit = text[index] - u'0';
    // Division truncates towards zero, giving the lowest value that can still take this digit. For
    // 8 the bound is -922337203685477580, which just reaches INT64_MIN; for 9 it is
    // -922337203685477579, so the same prefix saturates.
    if (magnitude < (INT64_MIN + digit) / 10) {
      saturated = true;
      continue;
    }
    magnitude = magnitude * 10 - digit;
  }
  if (saturated) return negative ? INT64_MIN : INT64_MAX;
  if (negative) return magnitude;
  // INT64_MIN has no positive counterpart, so an unsigned 9223372036854775808 is capped here
  // instead of overflowing on negation.
  return magnitude == INT64_MIN ? INT64_MAX : -magnitude;
}

double doubleValue(StringView text) {
  size_t index = skipWhiteSpace(text);
  // strtod reads ASCII only; everything from the first other unit on cannot belong to the number.
  std::string ascii;
  for (; index < text.size() && text[index] < 0x80 && text[index] != 0; ++index) {
    ascii.push_back(static_cast<char>(text[index]));
  }
  if (ascii.empty()) return 0;
  locale_t locale = cLocale();
  // Without a C locale the process's current one applies, and its decimal separator may not be a
  // point.
  if (!locale) return std::strtod(ascii.c_str(), nullptr);
  return strtod_l(ascii.c_str(), nullptr, locale);
}

bool boolValue(StringView text) {
  size_t index = skipWhiteSpace(text);
  if (index < text.size() && (text[index] == u'+' || text[index] == u'-')) ++index;
  if (index >= text.size()) return false;
  char16_t first = text[index];
  if (first == u'Y' || first == u'y' || first == u'T' || first == u't') return true;
  while (index < text.size() && text[index] == u'0') ++index;
  return index < text.size() && text[index] >= u'1' && text[index] <= u'9';
}

}  // namespace qv
