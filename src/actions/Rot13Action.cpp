#include "actions/Rot13Action.h"

#include <unicode/utf16.h>

#include <array>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/AttributedString.h"
#include "platform/GraphemeJoining.h"
#include "platform/UnitScan.h"

namespace qv {

namespace {

// The rotation of an ASCII letter; any other unit stands for itself.
constexpr std::array<char16_t, 128> RotationTable = [] {
  std::array<char16_t, 128> table{};
  for (char16_t unit = 0; unit < 128; ++unit) table[unit] = unit;
  for (char16_t i = 0; i < 26; ++i) {
    table[u'A' + i] = static_cast<char16_t>(u'A' + (i + 13) % 26);
    table[u'a' + i] = static_cast<char16_t>(u'a' + (i + 13) % 26);
  }
  return table;
}();

bool isAsciiLetter(char16_t unit) { return unit < 0x80 && RotationTable[unit] != unit; }

bool extendsTheCharacterBefore(UChar32 code) {
  return platform::graphemeJoining(static_cast<char32_t>(code)) == platform::GraphemeJoining::ExtendsBefore;
}

// Rotates every ASCII letter of [begin, end) where it lies, except a letter that a non-ASCII
// neighbour makes part of a wider character: a mark after it, a prepended sign before it.
void rotateLetters(char16_t* begin, char16_t* end) {
  const int64_t length = end - begin;
  // Every letter turns first, eight units at a time: (unit | 0x20) - 'a' below 13 goes 13 on,
  // from 13 to 25 goes 13 back; no other unit, ASCII or not, gives an index in that range.
  int64_t at = 0;
#if defined(__SSE2__)
  for (; at + 8 <= length; at += 8) {
    __m128i units;
    std::memcpy(&units, begin + at, sizeof units);
    const __m128i index = _mm_sub_epi16(_mm_or_si128(units, _mm_set1_epi16(0x20)), _mm_set1_epi16(u'a'));
    const __m128i letter =
        _mm_and_si128(_mm_cmpgt_epi16(index, _mm_set1_epi16(-1)), _mm_cmplt_epi16(index, _mm_set1_epi16(26)));
    const __m128i firstHalf = _mm_cmplt_epi16(index, _mm_set1_epi16(13));
    const __m128i step = _mm_or_si128(_mm_and_si128(firstHalf, _mm_set1_epi16(13)),
                                      _mm_andnot_si128(firstHalf, _mm_set1_epi16(-13)));
    units = _mm_add_epi16(units, _mm_and_si128(letter, step));
    std::memcpy(begin + at, &units, sizeof units);
  }
#endif
  for (; at < length; ++at) {
    if (begin[at] < 0x80) begin[at] = RotationTable[begin[at]];
  }
  // Then the letters that belong to a wider character turn back (rotating twice restores), each
  // once: a letter between a prepended sign and a mark is turned back for the mark.
  for (at = platform::findNonAscii(begin, end) - begin; at < length;
       at = platform::findNonAscii(begin + at, end) - begin) {
    const int64_t start = at;
    UChar32 code = 0;
    U16_NEXT(begin, at, length, code);
    const bool letterBefore = start > 0 && isAsciiLetter(begin[start - 1]);
    const bool letterAfter = at < length && isAsciiLetter(begin[at]);
    // No character below U+0300 extends the one before it or is prepended to the one after it.
    if ((letterBefore || letterAfter) && code >= 0x300) {
      const platform::GraphemeJoining joining = platform::graphemeJoining(static_cast<char32_t>(code));
      if (letterBefore && joining == platform::GraphemeJoining::ExtendsBefore) {
        begin[start - 1] = RotationTable[begin[start - 1]];
      }
      if (letterAfter && joining == platform::GraphemeJoining::PrependsAfter) {
        UChar32 next = 0;
        int64_t after = at + 1;
        if (after < length) U16_NEXT(begin, after, length, next);
        if (at + 1 == length || begin[at + 1] < 0x80 || !extendsTheCharacterBefore(next)) {
          begin[at] = RotationTable[begin[at]];
        }
      }
    }
  }
}

std::vector<String> lettersFrom(char16_t first) {
  std::vector<String> letters;
  for (char16_t i = 0; i < 26; ++i) letters.push_back(String(1, static_cast<char16_t>(first + i)));
  return letters;
}

}  // namespace

Rot13Action::Rot13Action() : uppercase_(lettersFrom(u'A')), lowercase_(lettersFrom(u'a')) {
  for (size_t i = 0; i < 26; ++i) {
    rot13Mapped_[uppercase_[i]] = uppercase_[(i + 13) % 26];
    rot13Mapped_[lowercase_[i]] = lowercase_[(i + 13) % 26];
  }
}

String Rot13Action::rot13(StringView text) const {
  String result(text);
  rotateLetters(result.data(), result.data() + result.size());
  return result;
}

void Rot13Action::performAction(AttributedString& text) {
  // Every character keeps its place, so the text is rotated where it lies and every run keeps its
  // attributes.
  text.rewriteCharacters(rotateLetters);
}

}  // namespace qv
