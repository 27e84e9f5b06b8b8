/*
 * Encoding picks the form of each unit by its value alone. Decoding scans once, tries the three
 * escapes at each backslash and stops at the first byte that fits none, so the caller gets either
 * the whole text or a fault position.
 */
#include "platform/NonLossyAscii.h"

namespace qv::platform {
namespace {

int hexValue(char digit) {
  if (digit >= '0' && digit <= '9') return digit - '0';
  if (digit >= 'a' && digit <= 'f') return digit - 'a' + 10;
  if (digit >= 'A' && digit <= 'F') return digit - 'A' + 10;
  return -1;
}

bool isOctal(char digit) { return digit >= '0' && digit <= '7'; }

}  // namespace

std::string encodeNonLossyAscii(StringView text) {
  static constexpr char hex[] = "0123456789abcdef";
  std::string bytes;
  bytes.reserve(text.size());
  for (const char16_t unit : text) {
    if (unit == u'\\') {
      bytes += "\\\\";
    } else if (unit < 0x80) {
      bytes += static_cast<char>(unit);
    } else if (unit <= 0xFF) {
      // Three octal digits hold the eight bits as 2, 3 and 3: U+00E9 is 3, 5, 1 and becomes
      // "\351".
      bytes += {'\\', static_cast<char>('0' + (unit >> 6)), static_cast<char>('0' + ((unit >> 3) & 7)),
                static_cast<char>('0' + (unit & 7))};
    } else {
      bytes += {'\\', 'u', hex[unit >> 12], hex[(unit >> 8) & 0xF], hex[(unit >> 4) & 0xF], hex[unit & 0xF]};
    }
  }
  return bytes;
}

std::optional<String> decodeNonLossyAscii(std::string_view bytes, size_t& faultOffset) {
  String text;
  text.reserve(bytes.size());
  for (size_t i = 0; i < bytes.size(); ++i) {
    const char byte = bytes[i];
    // The cast matters where char is signed: a byte such as 0xE9 would be negative there and pass
    // as ASCII.
    if (static_cast<unsigned char>(byte) > 0x7F) {
      faultOffset = i;
      return std::nullopt;
    }
    if (byte != '\\') {
      text += static_cast<char16_t>(byte);
      continue;
    }
    const std::string_view rest = bytes.substr(i + 1);
    if (!rest.empty() && rest[0] == '\\') {
      text += u'\\';
      // The step covers what follows the backslash; the loop's own ++i covers the backslash.
      i += 1;
    } else if (rest.size() >= 3 && rest[0] >= '0' && rest[0] <= '3' && isOctal(rest[1]) && isOctal(rest[2])) {
      // Any value up to 0377 is taken, also one the encoder writes plainly: "\101" reads as "A".
      text += static_cast<char16_t>(((rest[0] - '0') << 6) | ((rest[1] - '0') << 3) | (rest[2] - '0'));
      i += 3;
    } else if (rest.size() >= 5 && rest[0] == 'u' && hexValue(rest[1]) >= 0 && hexValue(rest[2]) >= 0 &&
               hexValue(rest[3]) >= 0 && hexValue(rest[4]) >= 0) {
      text += static_cast<char16_t>((hexValue(rest[1]) << 12) | (hexValue(rest[2]) << 8) |
                                    (hexValue(rest[3]) << 4) | hexValue(rest[4]));
      i += 5;
    } else {
      // The fault is placed at the backslash, not at the digit that did not fit.
      faultOffset = i;
      return std::nullopt;
    }
  }
  return text;
}

}  // namespace qv::platform
