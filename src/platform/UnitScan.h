// UnitScan: the tight loops that look for a UTF-16 unit, a pair of units or a line terminator,
// shared by the literal search and the simple pattern matcher. Eight units are compared at a time
// where the processor allows it.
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
  // Sixteen units a step while nothing is found; the step that finds one looks again by eight.
  for (; to - from >= 16; from += 16) {
    __m128i first;
    __m128i second;
    std::memcpy(&first, from, sizeof first);
    std::memcpy(&second, from + 8, sizeof second);
    if (_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi16(first, wanted), _mm_cmpeq_epi16(second, wanted))) != 0) break;
  }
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

// The last position in [from, to) that holds `unit`, or `to` when none does.
inline const char16_t* findLastUnit(const char16_t* from, const char16_t* to, char16_t unit) {
  const char16_t* end = to;
#if defined(__SSE2__)
  const __m128i wanted = _mm_set1_epi16(static_cast<short>(unit));
  for (; end - from >= 16; end -= 16) {
    __m128i first;
    __m128i second;
    std::memcpy(&first, end - 16, sizeof first);
    std::memcpy(&second, end - 8, sizeof second);
    if (_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi16(first, wanted), _mm_cmpeq_epi16(second, wanted))) != 0) break;
  }
  for (; end - from >= 8; end -= 8) {
    __m128i units;
    std::memcpy(&units, end - 8, sizeof units);
    const int equal = _mm_movemask_epi8(_mm_cmpeq_epi16(units, wanted));
    if (equal != 0) return end - 8 + (31 - __builtin_clz(static_cast<unsigned>(equal))) / 2;
  }
#endif
  while (end > from) {
    if (*--end == unit) return end;
  }
  return to;
}

// The first position in [from, to) that holds a unit in [first, last], or `to`. REQUIRES first <= last.
inline const char16_t* findUnitInRange(const char16_t* from, const char16_t* to, char16_t first, char16_t last) {
#if defined(__SSE2__)
  // Units compare as signed: flipping the top bit keeps their order.
  const __m128i flip = _mm_set1_epi16(static_cast<short>(0x8000));
  const __m128i low = _mm_set1_epi16(static_cast<short>(first ^ 0x8000));
  const __m128i high = _mm_set1_epi16(static_cast<short>(last ^ 0x8000));
  for (; to - from >= 8; from += 8) {
    __m128i units;
    std::memcpy(&units, from, sizeof units);
    const __m128i flipped = _mm_xor_si128(units, flip);
    const __m128i outside = _mm_or_si128(_mm_cmplt_epi16(flipped, low), _mm_cmpgt_epi16(flipped, high));
    const int inside = ~_mm_movemask_epi8(outside) & 0xFFFF;
    if (inside != 0) return from + __builtin_ctz(static_cast<unsigned>(inside)) / 2;
  }
#endif
  while (from < to && (*from < first || *from > last)) ++from;
  return from;
}

// How many positions in [from, to) hold `unit`; one pass without a branch per occurrence.
inline int64_t countUnit(const char16_t* from, const char16_t* to, char16_t unit) {
  int64_t count = 0;
#if defined(__SSE2__)
  const __m128i wanted = _mm_set1_epi16(static_cast<short>(unit));
  while (to - from >= 32) {
    // Eight counters of 16 bits, each taking at most four per step, emptied before they overflow.
    __m128i counters = _mm_setzero_si128();
    for (int steps = 0; steps < 0x3FFF && to - from >= 32; ++steps, from += 32) {
      __m128i units[4];
      std::memcpy(units, from, sizeof units);
      const __m128i pairs = _mm_add_epi16(_mm_cmpeq_epi16(units[0], wanted), _mm_cmpeq_epi16(units[1], wanted));
      const __m128i morePairs = _mm_add_epi16(_mm_cmpeq_epi16(units[2], wanted), _mm_cmpeq_epi16(units[3], wanted));
      counters = _mm_sub_epi16(counters, _mm_add_epi16(pairs, morePairs));
    }
    alignas(16) uint16_t lanes[8];
    _mm_store_si128(reinterpret_cast<__m128i*>(lanes), counters);
    for (const uint16_t lane : lanes) count += lane;
  }
#endif
  for (; from < to; ++from) count += *from == unit ? 1 : 0;
  return count;
}

// The first position in [from, to) that holds a unit above U+007F, or `to`.
inline const char16_t* findNonAscii(const char16_t* from, const char16_t* to) {
#if defined(__SSE2__)
  const __m128i high = _mm_set1_epi16(static_cast<short>(0xFF80));
  for (; to - from >= 8; from += 8) {
    __m128i units;
    std::memcpy(&units, from, sizeof units);
    const int ascii = _mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(units, high), _mm_setzero_si128()));
    if (ascii != 0xFFFF) return from + __builtin_ctz(~static_cast<unsigned>(ascii)) / 2;
  }
#endif
  while (from < to && *from < 0x80) ++from;
  return from;
}

// The first position p in [from, to - 1) with p[0] == `first` and p[1] == `second`, or `to`.
inline const char16_t* findPair(const char16_t* from, const char16_t* to, char16_t first, char16_t second) {
#if defined(__SSE2__)
  const __m128i wantedFirst = _mm_set1_epi16(static_cast<short>(first));
  const __m128i wantedSecond = _mm_set1_epi16(static_cast<short>(second));
  for (; to - from >= 9; from += 8) {
    __m128i here;
    __m128i next;
    std::memcpy(&here, from, sizeof here);
    std::memcpy(&next, from + 1, sizeof next);
    const __m128i both = _mm_and_si128(_mm_cmpeq_epi16(here, wantedFirst), _mm_cmpeq_epi16(next, wantedSecond));
    const int equal = _mm_movemask_epi8(both);
    if (equal != 0) return from + __builtin_ctz(static_cast<unsigned>(equal)) / 2;
  }
#endif
  for (; to - from >= 2; ++from) {
    if (from[0] == first && from[1] == second) return from;
  }
  return to;
}

// The first line terminator (\n \v \f \r U+0085 U+2028 U+2029) in [from, to), or `to`.
inline const char16_t* findLineTerminator(const char16_t* from, const char16_t* to) {
#if defined(__SSE2__)
  // Units compare as signed: flipping the top bit makes \n..\r one signed range.
  const __m128i flip = _mm_set1_epi16(static_cast<short>(0x8000));
  const __m128i below = _mm_set1_epi16(static_cast<short>(0x0a ^ 0x8000) - 1);
  const __m128i above = _mm_set1_epi16(static_cast<short>(0x0d ^ 0x8000) + 1);
  const __m128i nextLine = _mm_set1_epi16(0x85);
  const __m128i lineSeparator = _mm_set1_epi16(0x2028);
  const __m128i paragraphSeparator = _mm_set1_epi16(0x2029);
  for (; to - from >= 8; from += 8) {
    __m128i units;
    std::memcpy(&units, from, sizeof units);
    const __m128i flipped = _mm_xor_si128(units, flip);
    __m128i found = _mm_and_si128(_mm_cmpgt_epi16(flipped, below), _mm_cmplt_epi16(flipped, above));
    found = _mm_or_si128(found, _mm_cmpeq_epi16(units, nextLine));
    found = _mm_or_si128(found, _mm_cmpeq_epi16(units, lineSeparator));
    found = _mm_or_si128(found, _mm_cmpeq_epi16(units, paragraphSeparator));
    const int any = _mm_movemask_epi8(found);
    if (any != 0) return from + __builtin_ctz(static_cast<unsigned>(any)) / 2;
  }
#endif
  for (; from < to; ++from) {
    const char16_t unit = *from;
    if ((unit >= 0x0a && unit <= 0x0d) || unit == 0x85 || unit == 0x2028 || unit == 0x2029) return from;
  }
  return to;
}

}  // namespace qv::platform
