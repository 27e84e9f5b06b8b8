// reverseUnits: reverses UTF-16 units where they lie, eight from each end at a time where the
// processor allows it. The reversals of lines and characters build on it: reversing a whole text
// and then each piece of it back is two passes over memory and needs no second text.
#pragma once

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace qv::platform {

// Reverses the units of [first, last). Units, not characters: a surrogate pair comes out swapped.
inline void reverseUnits(char16_t* first, char16_t* last) {
#if defined(__SSE2__)
  const auto reversed = [](__m128i units) {
    units = _mm_shufflelo_epi16(units, _MM_SHUFFLE(0, 1, 2, 3));
    units = _mm_shufflehi_epi16(units, _MM_SHUFFLE(0, 1, 2, 3));
    return _mm_shuffle_epi32(units, _MM_SHUFFLE(1, 0, 3, 2));
  };
  for (; last - first >= 16; first += 8, last -= 8) {
    __m128i front;
    __m128i back;
    std::memcpy(&front, first, sizeof front);
    std::memcpy(&back, last - 8, sizeof back);
    front = reversed(front);
    back = reversed(back);
    std::memcpy(first, &back, sizeof back);
    std::memcpy(last - 8, &front, sizeof front);
  }
#endif
  std::reverse(first, last);
}

}  // namespace qv::platform
