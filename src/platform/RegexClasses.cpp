/*
 * Settles ASCII with plain comparisons and asks ICU's Unicode property tables only from 0x80 up,
 * one code point at a time with no state.
 */
#include "platform/RegexClasses.h"

#include <unicode/uchar.h>

namespace qv::platform {

bool isRegexWordCharacter(char32_t character) {
  if (character < 0x80) {
    return (character >= u'a' && character <= u'z') || (character >= u'A' && character <= u'Z') ||
           (character >= u'0' && character <= u'9') || character == u'_';
  }
  const auto c = static_cast<UChar32>(character);
  // The alphabetic property adds letters and also letter numbers such as U+2160, which the three
  // masks miss.
  return (U_GET_GC_MASK(c) & (U_GC_M_MASK | U_GC_ND_MASK | U_GC_PC_MASK)) != 0 ||
         u_hasBinaryProperty(c, UCHAR_ALPHABETIC) || c == 0x200C || c == 0x200D;
}

bool isRegexWhiteSpace(char32_t character) {
  if (character < 0x80) return character == u' ' || (character >= u'\t' && character <= u'\r');
  return u_hasBinaryProperty(static_cast<UChar32>(character), UCHAR_WHITE_SPACE);
}

}  // namespace qv::platform
