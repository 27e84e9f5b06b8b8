// Turning a name that came from outside (a cleaner's name, a pasteboard's name) into one file name
// that stays inside the folder it is joined to.
//
// safeFileName(name, extension, emptyName, number) answers "<name>.<extension>" (no dot when
// `extension` is empty; "<name> <number>.<extension>" for a number above 1) where the name part:
//  - has every "/" and every control character (U+0000-U+001F, U+007F) replaced by "-", so it is
//    one path component and no line of a listing is broken by it;
//  - has its leading dots replaced by "-", so it is never "." or "..", nor a hidden file;
//  - is `emptyName` (treated the same way) when `name` is empty;
//  - is cut, at a character boundary, so that the whole answer, number included, fits in NAME_MAX
//    (255) bytes of UTF-8. REQUIRES: `extension` is a plain ASCII extension of a few bytes.
// Other characters are kept as they are. Two different names can give the same answer ("a/b" and
// "a-b"); callers that write several files tell them apart. Cost: linear in the name. Thread-safe.
#pragma once

#include <string>
#include <string_view>

#include "platform/String.h"

namespace qv::platform {

std::string safeFileName(StringView name, std::string_view extension, StringView emptyName, int number = 1);

}  // namespace qv::platform
