// Lenient reading of flags and numbers from stored records (atoms, their parameters, result
// modifiers). Stored records come from older versions and importers, which wrote flags as numbers
// and numbers as Bools; both kinds are accepted. Anything else, text included, takes the fallback.
#pragma once

#include <cstdint>

#include "platform/Value.h"

namespace qv {

inline bool isStoredNumber(const Value* value) {
  return value != nullptr && (value->isNumber() || value->isBool());
}

// A number is true when non-zero.
inline bool storedBool(const Value* value, bool fallback) {
  return isStoredNumber(value) ? value->boolValue() : fallback;
}

// A real is truncated toward zero, saturating.
inline int64_t storedInteger(const Value* value, int64_t fallback) {
  return isStoredNumber(value) ? value->integerValue() : fallback;
}

inline double storedDouble(const Value* value, double fallback) {
  return isStoredNumber(value) ? value->doubleValue() : fallback;
}

}  // namespace qv
