// Numeric readings of text, the way the platform's string class reads them: lenient, never failing.
//
// All three skip leading white space (Unicode white space and newlines) and accept an optional sign.
//  - integerValue: reads decimal digits up to the first non-digit; saturates at the int64 bounds;
//    no digits gives 0.
//  - doubleValue: reads the longest prefix strtod accepts in the C locale (digits, one point,
//    exponent; "inf"/"nan" spellings included); nothing readable gives 0.
//  - boolValue: true when the first character after the sign is Y, y, T or t, or when a digit 1-9
//    follows any leading zeros ("0001" is true, "000" and "-0" are false).
// Cost: linear in the prefix that is read. Thread-safe.
#pragma once

#include <cstdint>

#include "platform/String.h"

namespace qv {

int64_t integerValue(StringView text);
double doubleValue(StringView text);
bool boolValue(StringView text);

}  // namespace qv
