/*
 * Converts between a zoom percentage and its text, dropping fractions toward zero (149.9 gives
 * "149%") and reading back only the leading integer.
 */
#include "editor/textview/QVZoomValueTransformer.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace qv::editor {

QString QVZoomValueTransformer::transformedValue(double percent) {
  // Bounded first: a cast of a value outside long's range (or of NaN) is undefined.
  constexpr double limit = 1e15;
  const double bounded = std::isnan(percent) ? 0 : std::clamp(percent, -limit, limit);
  return QString::asprintf("%ld%%", static_cast<long>(bounded));
}

long QVZoomValueTransformer::reverseTransformedValue(const QString& text) {
  qsizetype i = 0;
  while (i < text.size() && text[i].isSpace()) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) negative = text[i++] == QLatin1Char('-');
  long value = 0;
  for (; i < text.size() && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9'); ++i) {
    const int digit = text[i].unicode() - u'0';
    // Tests before multiplying, since signed overflow is undefined, and answers the nearest limit
    // instead. With a 64-bit long, 922337203685477580 followed by 7 still fits, while a following
    // 8 saturates.
    if (value > (std::numeric_limits<long>::max() - digit) / 10) return negative ? std::numeric_limits<long>::min() : std::numeric_limits<long>::max();
    value = value * 10 + digit;
  }
  return negative ? -value : value;
}

}  // namespace qv::editor
