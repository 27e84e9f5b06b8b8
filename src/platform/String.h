// The text types every subsystem shares.
//
// `String` holds UTF-16 code units, like the platform strings it stands in for: every position,
// length and range in the system counts UTF-16 units. A `Range` is a location and a length; a search
// that finds nothing answers `NotFound` as the location.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace qv {

using String = std::u16string;
using StringView = std::u16string_view;

inline constexpr int64_t NotFound = INT64_MAX;

struct Range {
  int64_t location = 0;
  int64_t length = 0;

  constexpr int64_t end() const { return location + length; }
  constexpr bool contains(int64_t index) const { return index >= location && index < end(); }
  constexpr bool found() const { return location != NotFound; }
  friend constexpr bool operator==(const Range&, const Range&) = default;
};

inline constexpr Range NotFoundRange{NotFound, 0};

// The intersection of two ranges; length 0 (at the later location) when they do not meet.
Range intersection(Range a, Range b);
// The smallest range that covers both.
Range unionRange(Range a, Range b);

// UTF-8 to UTF-16. Invalid bytes become U+FFFD. Never throws.
String fromUtf8(std::string_view utf8);
// UTF-16 to UTF-8. A lone surrogate becomes U+FFFD. Never throws.
std::string toUtf8(StringView utf16);
// True when `bytes` is well-formed UTF-8 (no overlong forms, no surrogates, nothing past U+10FFFF).
bool isValidUtf8(std::string_view bytes);

// A literal for tests and tables: u"..." already is one; this reads ASCII/UTF-8 source text.
inline String operator""_s(const char* text, size_t length) { return fromUtf8({text, length}); }

}  // namespace qv
