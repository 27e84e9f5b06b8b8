/*
 * Computes the default tab stops as multiples of the interval, the first one interval from the
 * margin.
 */
#include "platform/ParagraphStyle.h"

namespace qv {

std::vector<TextTab> ParagraphStyle::defaultTabStops() {
  constexpr int count = 12;
  constexpr double interval = 28;
  std::vector<TextTab> stops;
  stops.reserve(count);
  for (int i = 1; i <= count; ++i) stops.push_back({i * interval, TextAlignment::Left});
  return stops;
}

}  // namespace qv
