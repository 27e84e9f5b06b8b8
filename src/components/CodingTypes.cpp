/*
 * Converts UUIDs between text and sixteen bytes and names the scalar kinds; parsing and writing
 * share one test for the hyphen positions.
 */
#include "components/CodingTypes.h"

namespace qv {

namespace {

int hexValue(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

bool isHyphenPosition(size_t i) { return i == 8 || i == 13 || i == 18 || i == 23; }

}  // namespace

std::optional<Uuid> Uuid::parse(StringView text) {
  // With 36 characters and hyphens in their four places, 32 digits remain, so digit / 2 stays
  // within 0 to 15.
  if (text.size() != 36) return std::nullopt;
  Uuid uuid;
  size_t digit = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (isHyphenPosition(i)) {
      if (text[i] != u'-') return std::nullopt;
      continue;
    }
    int value = hexValue(text[i]);
    if (value < 0) return std::nullopt;
    // The first digit of a pair moves up when the second arrives: E then 6 gives 0x0E, then 0xE6.
    uuid.bytes[digit / 2] = static_cast<uint8_t>(uuid.bytes[digit / 2] << 4 | value);
    ++digit;
  }
  return uuid;
}

String Uuid::text() const {
  static constexpr char16_t Digits[] = u"0123456789ABCDEF";
  String text;
  text.reserve(36);
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (isHyphenPosition(text.size())) text.push_back(u'-');
    text.push_back(Digits[bytes[i] >> 4]);
    text.push_back(Digits[bytes[i] & 15]);
  }
  return text;
}

std::string_view typeName(ScalarKind kind) {
  // Indexed by the enumerator's number, so the order must match ScalarKind.
  static constexpr std::string_view Names[] = {
      "Bool",   "String", "Double", "Float",  "Int",    "Int8", "Int16", "Int32", "Int64",
      "UInt",   "UInt8",  "UInt16", "UInt32", "UInt64", "Date", "Data",  "URL",   "UUID",
      "Decimal"};
  return Names[static_cast<size_t>(kind)];
}

}  // namespace qv
