// describeValue writes a Value on one line in the old text form of property lists, the way the
// platform's log shows an object: dictionaries as {key = value; }, arrays as (a, b), data as <0a1b>.
//
// What callers may rely on:
//  - The text never holds a line break: strings are quoted where they hold anything but letters,
//    digits and "._$/-", and their quotes, backslashes and control characters are escaped.
//  - Numbers show as decimal text, Booleans as 1 and 0, dates as seconds since 2001, UIDs as
//    {CF$UID = n}, None as an empty quoted string.
// Cost: linear in the size of the tree. Thread-safe.
#pragma once

#include "platform/String.h"
#include "platform/Value.h"

namespace qv::platform {

String describeValue(const Value& value);

}  // namespace qv::platform
