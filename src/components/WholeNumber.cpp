#include "components/WholeNumber.h"

#include <charconv>

namespace qv {

std::optional<int64_t> wholeDecimalInteger(std::string_view text) {
  // from_chars takes a "-" but no "+"; a "+" is skipped here, and only before a digit.
  if (text.starts_with('+')) {
    text.remove_prefix(1);
    if (text.starts_with('-')) return std::nullopt;
  }
  int64_t value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || stop != end) return std::nullopt;
  return value;
}

}  // namespace qv
