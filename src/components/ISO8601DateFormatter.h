// The ISO 8601 internet date-time form that the dictionary coder writes and reads: full date with
// dashes, "T", full time with colons, and the zone as "Z" or "+hh:mm"/"-hh:mm"; no fractional
// seconds. Stateless and thread-safe.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/Value.h"

namespace qv {

// The moment in UTC, written with "Z"; a fraction of a second is dropped (rounded down).
// "2001-01-01T00:00:00Z" for the reference date. A moment outside the years 0000 to 9999 (or not
// finite) is written as the nearest end of that span.
std::string iso8601String(Date date);

// The moment `text` writes in that form exactly, or nothing: fractional seconds, a missing zone,
// a day that does not exist or anything around the form fail.
std::optional<Date> dateFromISO8601(std::string_view text);

}  // namespace qv
