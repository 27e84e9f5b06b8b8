// QVSubstringCmd is the mode of the substring action "text.substring", stored in its parameter
// "cmd": keep the first "count" characters, the last ones, or "count" from "start".
#pragma once

#include <cstdint>
#include <optional>

namespace qv {

enum class QVSubstringCmd : int64_t { first = 0, last = 1, fromStart = 2 };

constexpr std::optional<QVSubstringCmd> substringCmd(int64_t raw) {
  if (raw < 0 || raw > 2) return std::nullopt;
  return static_cast<QVSubstringCmd>(raw);
}

}  // namespace qv
