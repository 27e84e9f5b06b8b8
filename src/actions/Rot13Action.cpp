#include "actions/Rot13Action.h"

#include <unicode/utf16.h>

#include <array>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define QV_ROT13_WIDE 1
#endif

#include <atomic>

#include "platform/AttributedString.h"
#include "platform/GraphemeJoining.h"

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

// Whether the character at `at` extends the one before it; false at the end.
bool extendedAt(const char16_t* begin, int64_t length, int64_t at) {
  if (at >= length || begin[at] < 0x300) return false;
  UChar32 code = 0;
  U16_NEXT(begin, at, length, code);
  return platform::graphemeJoining(static_cast<char32_t>(code)) == platform::GraphemeJoining::ExtendsBefore;
}

// Turns back the letter beside the unit at `at` that the character it belongs to joins into a
// wider one: the letter before a character that extends it, the letter after a prepended one. A
// letter between a prepended sign and a mark turns back for the mark alone, so that each turns
// back once. REQUIRES: the unit at `at` is not ASCII.
void turnBackJoinedLetters(char16_t* begin, int64_t length, int64_t at) {
  // No character below U+0300 extends the one before it or is prepended to the one after it.
  if (begin[at] < 0x300) return;
  // A letter is no surrogate: only a character that starts at `at` can extend the letter before,
  // and only one that ends there can be prepended to the letter after.
  int64_t start = at;
  int64_t next = at + 1;
  if (U16_IS_LEAD(begin[at]) && next < length && U16_IS_TRAIL(begin[next])) ++next;
  if (U16_IS_TRAIL(begin[at]) && at > 0 && U16_IS_LEAD(begin[at - 1])) --start;
  UChar32 code = 0;
  U16_GET(begin, 0, at, length, code);
  switch (platform::graphemeJoining(static_cast<char32_t>(code))) {
    case platform::GraphemeJoining::ExtendsBefore:
      if (start == at && at > 0 && isAsciiLetter(begin[at - 1])) begin[at - 1] = RotationTable[begin[at - 1]];
      break;
    case platform::GraphemeJoining::PrependsAfter:
      if (next == at + 1 && next < length && isAsciiLetter(begin[next]) && !extendedAt(begin, length, next + 1)) {
        begin[next] = RotationTable[begin[next]];
      }
      break;
    case platform::GraphemeJoining::None:
      break;
  }
}

// After a step has rotated the `step` units from `at`: turns back the letters beside those of its
// units that may join (`joiners`, one bit a unit, as `letters` has the step's letters and
// `letterBefore` whether the unit before the step is one). Rotating twice restores, in either order,
// and never makes a letter of a unit that is none or the reverse, so a letter may turn back before
// its own step rotates it.
inline void turnBackBesideLetters(char16_t* begin, int64_t length, int64_t at, int64_t step, uint32_t joiners,
                                  uint32_t letters, uint32_t letterBefore) {
  uint32_t turns = joiners & ((letters << 1) | letterBefore | (letters >> 1));
  const uint32_t last = uint32_t{1} << (step - 1);
  if ((joiners & last) != 0 && at + step < length && isAsciiLetter(begin[at + step])) turns |= last;
  for (; turns != 0; turns &= turns - 1) turnBackJoinedLetters(begin, length, at + __builtin_ctz(turns));
}

// Whether the unit before `at` is a letter, for the first step.
inline uint32_t letterBeforeBit(const char16_t* begin, int64_t at) { return at > 0 && isAsciiLetter(begin[at - 1]) ? 1 : 0; }

// In every step below, (unit | 0x20) - 'a' up to 12 goes 13 on, from 13 to 25 goes 13 back; no other
// unit, ASCII or not, gives an index up to 25. Only units from U+0300 on may join a letter into a
// wider character. Each step answers where it stopped.

#if defined(QV_ROT13_WIDE)

#define QV_ROT13_WIDE_TARGET __attribute__((target("avx512f,avx512bw")))

bool wideAvailable() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw");
}

std::atomic<bool>& wideInUse() {
  static std::atomic<bool> inUse{wideAvailable()};
  return inUse;
}

// Thirty-two units a step.
QV_ROT13_WIDE_TARGET int64_t rotateWide(char16_t* begin, int64_t length, int64_t at) {
  constexpr int64_t Step = 32;
  for (uint32_t before = letterBeforeBit(begin, at); at + Step <= length; at += Step) {
    const __m512i units = _mm512_loadu_si512(begin + at);
    const __m512i index = _mm512_sub_epi16(_mm512_or_si512(units, _mm512_set1_epi16(0x20)), _mm512_set1_epi16(u'a'));
    const __mmask32 letters = _mm512_cmplt_epu16_mask(index, _mm512_set1_epi16(26));
    const __mmask32 firstHalf = _mm512_cmplt_epu16_mask(index, _mm512_set1_epi16(13));
    const __m512i step = _mm512_mask_blend_epi16(firstHalf, _mm512_set1_epi16(-13), _mm512_set1_epi16(13));
    _mm512_storeu_si512(begin + at, _mm512_mask_add_epi16(units, letters, units, step));
    const __mmask32 joiners = _mm512_cmpge_epu16_mask(units, _mm512_set1_epi16(0x300));
    if (joiners != 0) turnBackBesideLetters(begin, length, at, Step, joiners, letters, before);
    before = letters >> (Step - 1);
  }
  return at;
}

#endif  // QV_ROT13_WIDE

#if defined(__SSE2__)

// Sixteen units a step, as two vectors of eight.
int64_t rotateNarrow(char16_t* begin, int64_t length, int64_t at) {
  constexpr int64_t Step = 16;
  const auto rotate = [](__m128i& units) {
    const __m128i index = _mm_sub_epi16(_mm_or_si128(units, _mm_set1_epi16(0x20)), _mm_set1_epi16(u'a'));
    const __m128i letter = _mm_cmpeq_epi16(_mm_subs_epu16(index, _mm_set1_epi16(25)), _mm_setzero_si128());
    const __m128i firstHalf = _mm_cmpeq_epi16(_mm_subs_epu16(index, _mm_set1_epi16(12)), _mm_setzero_si128());
    const __m128i step = _mm_sub_epi16(_mm_and_si128(firstHalf, _mm_set1_epi16(26)), _mm_set1_epi16(13));
    units = _mm_add_epi16(units, _mm_and_si128(letter, step));
    return letter;
  };
  const auto joining = [](__m128i units) {
    return _mm_xor_si128(_mm_cmpeq_epi16(_mm_subs_epu16(units, _mm_set1_epi16(0x2FF)), _mm_setzero_si128()),
                         _mm_set1_epi16(-1));
  };
  for (uint32_t before = letterBeforeBit(begin, at); at + Step <= length; at += Step) {
    __m128i low;
    __m128i high;
    std::memcpy(&low, begin + at, sizeof low);
    std::memcpy(&high, begin + at + 8, sizeof high);
    const auto joiners = static_cast<uint32_t>(_mm_movemask_epi8(_mm_packs_epi16(joining(low), joining(high))));
    const auto letters = static_cast<uint32_t>(_mm_movemask_epi8(_mm_packs_epi16(rotate(low), rotate(high))));
    std::memcpy(begin + at, &low, sizeof low);
    std::memcpy(begin + at + 8, &high, sizeof high);
    if (joiners != 0) turnBackBesideLetters(begin, length, at, Step, joiners, letters, before);
    before = letters >> (Step - 1);
  }
  return at;
}

#endif  // __SSE2__

// Rotates every ASCII letter of [begin, end) where it lies, except a letter that a non-ASCII
// neighbour makes part of a wider character: a mark after it, a prepended sign before it. Every
// letter turns first, many units at a time, and the few that touch a unit that may join them turn
// back where it does.
void rotateLetters(char16_t* begin, char16_t* end) {
  const int64_t length = end - begin;
  int64_t at = 0;
#if defined(QV_ROT13_WIDE)
  if (wideInUse().load(std::memory_order_relaxed)) at = rotateWide(begin, length, at);
#endif
#if defined(__SSE2__)
  at = rotateNarrow(begin, length, at);
#endif
  for (; at < length; ++at) {
    if (begin[at] < 0x80) {
      begin[at] = RotationTable[begin[at]];
    } else if ((at > 0 && isAsciiLetter(begin[at - 1])) || (at + 1 < length && isAsciiLetter(begin[at + 1]))) {
      turnBackJoinedLetters(begin, length, at);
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

bool Rot13Action::useWideRotation(bool allowed) {
#if defined(QV_ROT13_WIDE)
  const bool inUse = allowed && wideAvailable();
  wideInUse().store(inUse, std::memory_order_relaxed);
  return inUse;
#else
  (void)allowed;
  return false;
#endif
}

void Rot13Action::performAction(AttributedString& text) {
  // Every character keeps its place, so the text is rotated where it lies and every run keeps its
  // attributes.
  text.rewriteCharacters(rotateLetters);
}

}  // namespace qv
