// Strict reading of a whole text as a number: nothing may come before or after it.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace qv {

// An optional "+" or "-" and one or more ASCII digits, within the signed 64-bit range; no spaces.
// Cost: linear in the text. Thread-safe.
std::optional<int64_t> wholeDecimalInteger(std::string_view text);

}  // namespace qv
