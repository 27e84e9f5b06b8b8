// The bound of every measure a document format reads or writes (indents, tab stops, paper and
// margins, font sizes), in points: what RTF's 32-bit twips hold. Readers bound what a file gives and
// writers what they are given, so a measure read in one format is written in every other and reads
// back the same, however far out of range the file had it.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

namespace qv::platform {

inline constexpr double MaxDocumentPoints = 2147483647.0 / 20;

// `points` within ±MaxDocumentPoints; nothing when it is not a number.
inline std::optional<double> boundedPoints(double points) {
  if (std::isnan(points)) return std::nullopt;
  return std::clamp(points, -MaxDocumentPoints, MaxDocumentPoints);
}

// `points` in twips (twentieths of a point), rounded, within ±2147483647; 0 when it is not a number.
inline int64_t boundedTwips(double points) {
  return std::isnan(points) ? 0 : std::llround(std::clamp(points * 20, -2147483647.0, 2147483647.0));
}

}  // namespace qv::platform
