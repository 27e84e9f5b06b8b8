// UnitScan: the tight loops that look for one UTF-16 unit, shared by the literal search and the
// simple pattern matcher. Eight units are compared at a time where the processor allows it.
#pragma once

#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace qv::platform {

// The first position in [from, to) that holds `unit`, or `to`.
inline const char16_t* findUnit(const char16_t* from, const char16_t* to, char16_t unit) {
#if defined(__SSE2__)
  const __m128i wanted = _mm_set1_epi16(static_cast<short>(unit));
  for (; to - from >= 8; from += 8) {
    __m128i units;
    std::memcpy(&units, from, sizeof units);
    const int equal = _mm_movemask_epi8(_mm_cmpeq_epi16(units, wanted));
    if (equal != 0) return from + __builtin_ctz(static_cast<unsigned>(equal)) / 2;
  }
#endif
  while (from < to && *from != unit) ++from;
  return from;
}

}  // namespace qv::platform
