// Non-lossy ASCII: any UTF-16 text written in 7-bit ASCII. A backslash is written "\\", U+0080 to
// U+00FF as "\ooo" (three octal digits), every other unit above U+007F as "\uxxxx" (four lower-case
// hexadecimal digits; surrogates one by one). Reading also takes upper-case hexadecimal digits.
// Both directions are linear; TextConverter is the one caller.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/String.h"

namespace qv::platform {

// Never fails: every unit has a form.
std::string encodeNonLossyAscii(StringView text);
// The text `bytes` stand for; nothing, with `faultOffset` set, at the first byte above 0x7F or the
// first backslash that starts none of the three forms ("\ooo" must not pass 0377).
std::optional<String> decodeNonLossyAscii(std::string_view bytes, size_t& faultOffset);

}  // namespace qv::platform
