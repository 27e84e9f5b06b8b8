// Reads of a property-list value the way the platform's bridged casts read a stored number: a
// Bool, or a number that is exactly 0 or 1, reads as a Bool; a Bool, or a number that is integral
// and fits, reads as an integer. Text and every other kind read as nothing.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/Value.h"

namespace qv {

// Nothing for a null `value`.
std::optional<bool> bridgedBool(const Value* value);
std::optional<int64_t> bridgedInteger(const Value* value);

}  // namespace qv
