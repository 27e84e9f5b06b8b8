// Line and paragraph ranges of UTF-16 text, by the platform's terminator rules: a paragraph ends at
// LF, CR, CR LF, NEL (U+0085) or U+2029; a line also ends at U+2028.
//
// Both functions answer the range from the start of the unit that holds `range.location` to the end
// of the unit that holds the range's last character (for an empty range, the unit of its location),
// terminators included. A location at the end of a text that ends with a terminator answers the
// empty range at the end. `range` is clipped to the text. Cost: linear in the units scanned.
#pragma once

#include "platform/String.h"

namespace qv::platform {

Range lineRangeForRange(StringView text, Range range);
Range paragraphRangeForRange(StringView text, Range range);

}  // namespace qv::platform
