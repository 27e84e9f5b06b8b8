// RawValueTable: the string raw values of an enumeration whose cases are numbered 0, 1, 2, ... in
// the table's order, and the two lookups between them.
//
// Raw values compare exactly (case-sensitive). A lookup by raw value walks the table (the tables
// are short and built at compile time); a lookup by case is an index. Every case has a non-empty
// raw value: a table declared constexpr with fewer raw values than cases does not compile.
#pragma once

#include <array>
#include <cstddef>
#include <optional>

#include "platform/String.h"

namespace qv {

template <typename Enum, std::size_t Count>
class RawValueTable {
 public:
  constexpr explicit RawValueTable(std::array<StringView, Count> rawValues) : rawValues_(rawValues) {
    for (StringView raw : rawValues_) {
      if (raw.empty()) throw "a case without a raw value";  // in a constant expression: an error
    }
  }

  // REQUIRES: `value` is one of the enumeration's cases.
  constexpr StringView rawValue(Enum value) const { return rawValues_[static_cast<std::size_t>(value)]; }
  // The case whose raw value is exactly `raw`; none for any other string.
  constexpr std::optional<Enum> caseFor(StringView raw) const {
    for (std::size_t index = 0; index < Count; ++index) {
      if (rawValues_[index] == raw) return static_cast<Enum>(index);
    }
    return std::nullopt;
  }
  static constexpr std::size_t size() { return Count; }

 private:
  std::array<StringView, Count> rawValues_;
};

}  // namespace qv
