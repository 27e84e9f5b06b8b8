#include "platform/Utf8.h"

#include <atomic>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define QV_UTF8_WIDE 1
#endif

namespace qv::platform {

namespace {

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Decodes whole characters from `in` on until it reaches `stop` (finishing the character that
// stands across it) or `end`; false for ill-formed input. Sixteen ASCII bytes go at a time.
bool decodeCharacters(const unsigned char*& in, const unsigned char* stop, const unsigned char* end,
                      char16_t*& out) {
  while (in < stop) {
#if defined(__SSE2__)
    // Sixteen bytes are widened at once; when some are not ASCII, the ASCII ones before the first
    // of them are kept (the rest is written over). The room suffices: never more units than bytes.
    if (end - in >= 16) {
      __m128i bytes;
      std::memcpy(&bytes, in, 16);
      const __m128i zero = _mm_setzero_si128();
      const __m128i low = _mm_unpacklo_epi8(bytes, zero);
      const __m128i high = _mm_unpackhi_epi8(bytes, zero);
      std::memcpy(out, &low, 16);
      std::memcpy(out + 8, &high, 16);
      const int nonAscii = _mm_movemask_epi8(bytes);
      const int ascii = nonAscii == 0 ? 16 : __builtin_ctz(static_cast<unsigned>(nonAscii));
      in += ascii;
      out += ascii;
      if (ascii == 16) continue;
    }
#endif
    while (in < end && *in < 0x80) *out++ = *in++;
    // Each sequence at a time until the next ASCII byte, which sends us back to the wide loop.
    while (in < stop && *in >= 0x80) {
      const unsigned char lead = *in;
      const ptrdiff_t left = end - in;
      if (lead >= 0xC2 && lead <= 0xDF) {
        if (left < 2 || !isContinuation(in[1])) return false;
        *out++ = static_cast<char16_t>(((lead & 0x1F) << 6) | (in[1] & 0x3F));
        in += 2;
      } else if (lead >= 0xE0 && lead <= 0xEF) {
        if (left < 3 || !isContinuation(in[1]) || !isContinuation(in[2])) return false;
        // E0 needs A0 or more second (no overlong form), ED at most 9F (no surrogate).
        if ((lead == 0xE0 && in[1] < 0xA0) || (lead == 0xED && in[1] > 0x9F)) return false;
        *out++ = static_cast<char16_t>(((lead & 0x0F) << 12) | ((in[1] & 0x3F) << 6) | (in[2] & 0x3F));
        in += 3;
      } else if (lead >= 0xF0 && lead <= 0xF4) {
        if (left < 4 || !isContinuation(in[1]) || !isContinuation(in[2]) || !isContinuation(in[3])) return false;
        // F0 needs 90 or more second (no overlong form), F4 at most 8F (nothing past U+10FFFF).
        if ((lead == 0xF0 && in[1] < 0x90) || (lead == 0xF4 && in[1] > 0x8F)) return false;
        const uint32_t code = ((lead & 0x07u) << 18) | ((in[1] & 0x3Fu) << 12) | ((in[2] & 0x3Fu) << 6) |
                              (in[3] & 0x3Fu);
        *out++ = static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
        *out++ = static_cast<char16_t>(0xDC00 + (code & 0x3FF));
        in += 4;
      } else {
        return false;  // a continuation byte, C0, C1 or F5 to FF
      }
    }
  }
  return true;
}

// Encodes whole characters from `in` on until it reaches `stop` (taking the second half of a pair
// that stands across it) or `end`. Sixteen ASCII units go at a time.
void encodeCharacters(const char16_t*& in, const char16_t* stop, const char16_t* end, char*& out) {
  while (in < stop) {
#if defined(__SSE2__)
    // Sixteen units are narrowed at once; when some are not ASCII, the bytes before the first of
    // them are kept (the rest is written over). The room suffices: three bytes per unit.
    if (end - in >= 16) {
      __m128i low;
      __m128i high;
      std::memcpy(&low, in, 16);
      std::memcpy(&high, in + 8, 16);
      const __m128i bytes = _mm_packus_epi16(low, high);
      std::memcpy(out, &bytes, 16);
      const __m128i limit = _mm_set1_epi16(static_cast<short>(0xFF80));
      const __m128i zero = _mm_setzero_si128();
      // One bit per unit: set where the unit is ASCII.
      const __m128i asciiUnits = _mm_packs_epi16(_mm_cmpeq_epi16(_mm_and_si128(low, limit), zero),
                                                 _mm_cmpeq_epi16(_mm_and_si128(high, limit), zero));
      const unsigned nonAscii = ~static_cast<unsigned>(_mm_movemask_epi8(asciiUnits)) & 0xFFFF;
      const int ascii = nonAscii == 0 ? 16 : __builtin_ctz(nonAscii);
      in += ascii;
      out += ascii;
      if (ascii == 16) continue;
    }
#endif
    while (in < end && *in < 0x80) *out++ = static_cast<char>(*in++);
    while (in < stop && *in >= 0x80) {
      uint32_t code = *in++;
      if (code < 0x800) {
        *out++ = static_cast<char>(0xC0 | (code >> 6));
        *out++ = static_cast<char>(0x80 | (code & 0x3F));
        continue;
      }
      if (code >= 0xD800 && code <= 0xDFFF) {
        if (code <= 0xDBFF && in < end && *in >= 0xDC00 && *in <= 0xDFFF) {
          code = 0x10000 + ((code - 0xD800) << 10) + (*in++ - 0xDC00u);
          *out++ = static_cast<char>(0xF0 | (code >> 18));
          *out++ = static_cast<char>(0x80 | ((code >> 12) & 0x3F));
          *out++ = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
          *out++ = static_cast<char>(0x80 | (code & 0x3F));
          continue;
        }
        code = 0xFFFD;
      }
      *out++ = static_cast<char>(0xE0 | (code >> 12));
      *out++ = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      *out++ = static_cast<char>(0x80 | (code & 0x3F));
    }
  }
}

#if defined(QV_UTF8_WIDE)

// A wide path's steps: `Steps` converts blocks from `in` on, as long as `Reach` bytes or units are
// left, and returns where it meets a block it cannot take (or the end); the exact loop takes that
// block of `Block` bytes or units, and the last ones. The steps work on copies of the positions,
// which stay in registers, and hold no calls, so that their constants stay in registers too.
template <ptrdiff_t Reach, ptrdiff_t Block, void (*Steps)(const unsigned char*&, const unsigned char*, char16_t*&)>
char16_t* decodeBySteps(const unsigned char* in, const unsigned char* end, char16_t* out) {
  for (;;) {
    Steps(in, end, out);
    if (end - in < Reach) break;
    if (!decodeCharacters(in, in + Block, end, out)) return nullptr;
  }
  if (!decodeCharacters(in, end, end, out)) return nullptr;
  return out;
}

template <ptrdiff_t Reach, ptrdiff_t Block, void (*Steps)(const char16_t*&, const char16_t*, char*&)>
char* encodeBySteps(const char16_t* in, const char16_t* end, char* out) {
  for (;;) {
    Steps(in, end, out);
    if (end - in < Reach) break;
    encodeCharacters(in, in + Block, end, out);
  }
  encodeCharacters(in, end, end, out);
  return out;
}

// Where a block's 64 bytes start and continue characters, one bit per byte (bit i for the byte i).
struct ByteClasses {
  uint64_t continuation;  // 80 to BF
  uint64_t lead2;         // C2 to DF
  uint64_t lead3;         // E0 to EF
};

// What a block step converts: its first `taken` bytes, whose characters start at the bits of
// `starts`. `taken` is 0 where the block must go through decodeCharacters instead.
struct BlockPlan {
  int taken;
  uint64_t starts;
};

// Every continuation byte must be one its lead asks for, and every one asked for must be there; the
// block starts at a character, so its first byte is no continuation. The bytes a lead near the end
// asks for past the block are the next block's to check. A character that starts in the block but
// ends past it is left to the next block.
// REQUIRES: every byte of the block is ASCII or of one of the three classes, and the byte after
// each E0 in the block is A0 or more (no overlong form), after each ED at most 9F (no surrogate).
inline BlockPlan planBlock(const ByteClasses& bytes) {
  const uint64_t wanted = ((bytes.lead2 | bytes.lead3) << 1) | (bytes.lead3 << 2);
  if (wanted != bytes.continuation) return {0, 0};
  const uint64_t starts = ~bytes.continuation;
  const int last = 63 - __builtin_clzll(starts);
  const int lastLength = (bytes.lead3 >> last) & 1 ? 3 : (bytes.lead2 >> last) & 1 ? 2 : 1;
  if (last + lastLength <= 64) return {64, starts};
  return {last, starts & ((uint64_t{1} << last) - 1)};
}

// GCC 12's AVX-512 intrinsics initialise their "undefined" vectors from themselves, which its own
// -Wmaybe-uninitialized then reports at every use.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

#define QV_UTF8_AVX512_TARGET __attribute__((target("avx512f,avx512bw,avx512vbmi,avx512vbmi2,bmi2,popcnt")))

bool avx512Available() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
         __builtin_cpu_supports("avx512vbmi") && __builtin_cpu_supports("avx512vbmi2") &&
         __builtin_cpu_supports("bmi2") && __builtin_cpu_supports("popcnt");
}

QV_UTF8_AVX512_TARGET inline __m512i bytesOf(unsigned char value) {
  return _mm512_set1_epi8(static_cast<char>(value));
}

// A block reads 66 bytes: the two after it may finish its last character. Each step writes
// at most 32 units past the ones kept, within the room (a unit per byte) of the bytes left.
constexpr ptrdiff_t Avx512DecodeReach = 66;

// Blocks of 64 bytes that hold only one-, two- and three-byte sequences are validated with one
// mask per byte class and decoded in two halves of 32 units, each gathered by a compress of the
// units computed at every byte. Other blocks (four-byte sequences, ill-formed bytes) and the last
// bytes go through decodeCharacters, which also gives ill-formed input its answer.
QV_UTF8_AVX512_TARGET void decodeStepsAvx512(const unsigned char*& position, const unsigned char* end,
                                             char16_t*& output) {
  const unsigned char* in = position;
  char16_t* out = output;
  while (end - in >= Avx512DecodeReach) {
    const __m512i bytes = _mm512_loadu_si512(in);
    const uint64_t nonAscii = _mm512_movepi8_mask(bytes);
    if (nonAscii == 0) {
      _mm512_storeu_si512(out, _mm512_cvtepu8_epi16(_mm512_castsi512_si256(bytes)));
      _mm512_storeu_si512(out + 32, _mm512_cvtepu8_epi16(_mm512_extracti64x4_epi64(bytes, 1)));
      in += 64;
      out += 64;
      continue;
    }
    const ByteClasses classes{
        _mm512_cmpeq_epi8_mask(_mm512_and_si512(bytes, bytesOf(0xC0)), bytesOf(0x80)),
        _mm512_cmplt_epu8_mask(_mm512_sub_epi8(bytes, bytesOf(0xC2)), bytesOf(0x1E)),
        _mm512_cmpeq_epi8_mask(_mm512_and_si512(bytes, bytesOf(0xF0)), bytesOf(0xE0)),
    };
    const uint64_t lowSecond = _mm512_cmplt_epu8_mask(bytes, bytesOf(0xA0));
    const uint64_t badSecond = ((_mm512_cmpeq_epi8_mask(bytes, bytesOf(0xE0)) << 1) & lowSecond) |
                               ((_mm512_cmpeq_epi8_mask(bytes, bytesOf(0xED)) << 1) & ~lowSecond);
    const uint64_t unclassed = nonAscii & ~(classes.continuation | classes.lead2 | classes.lead3);
    if ((unclassed | badSecond) != 0) break;
    const BlockPlan plan = planBlock(classes);
    if (plan.taken == 0) break;
    for (int half = 0; half < 2; ++half) {
      const unsigned char* at = in + 32 * half;
      const __m512i first = _mm512_cvtepu8_epi16(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(at)));
      const __m512i low6 = _mm512_set1_epi16(0x3F);
      const __m512i second = _mm512_and_si512(
          _mm512_cvtepu8_epi16(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(at + 1))), low6);
      const __m512i third = _mm512_and_si512(
          _mm512_cvtepu8_epi16(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(at + 2))), low6);
      // Shifting the lead left by twelve in sixteen bits drops its marker bits.
      const __m512i two = _mm512_or_si512(_mm512_slli_epi16(_mm512_and_si512(first, _mm512_set1_epi16(0x1F)), 6), second);
      const __m512i three =
          _mm512_or_si512(_mm512_or_si512(_mm512_slli_epi16(first, 12), _mm512_slli_epi16(second, 6)), third);
      const auto shift = static_cast<unsigned>(32 * half);
      __m512i units = _mm512_mask_mov_epi16(first, static_cast<__mmask32>(classes.lead2 >> shift), two);
      units = _mm512_mask_mov_epi16(units, static_cast<__mmask32>(classes.lead3 >> shift), three);
      const auto kept = static_cast<__mmask32>(plan.starts >> shift);
      _mm512_storeu_si512(out, _mm512_maskz_compress_epi16(kept, units));
      out += __builtin_popcount(kept);
    }
    in += plan.taken;
  }
  position = in;
  output = out;
}

// Where each of 48 bytes comes from when sixteen units' first and second bytes (their 16-bit lanes
// in `pairs`) and third bytes (the low bytes of the lanes in `thirds`) are laid out three a unit;
// `half` picks the units 0 to 15 or 16 to 31.
struct ThreeByteLayout {
  unsigned char index[64];
};

constexpr ThreeByteLayout threeByteLayout(int half) {
  ThreeByteLayout layout{};
  for (int at = 0; at < 48; ++at) {
    const int unit = 16 * half + at / 3;
    layout.index[at] = static_cast<unsigned char>(at % 3 == 2 ? 64 + 2 * unit : 2 * unit + at % 3);
  }
  return layout;
}

constexpr ThreeByteLayout ThreeByteLayouts[2] = {threeByteLayout(0), threeByteLayout(1)};

// A half writes 64 bytes where it stands; with 48 units or more left the room (three bytes a
// unit) always holds them.
constexpr ptrdiff_t Avx512EncodeReach = 48;

// Runs of 32 units without surrogates: every unit's one to three bytes are computed in its lane,
// laid out three a unit, sixteen units at a time, and a compress keeps the bytes that are used.
// Runs with surrogates and the last units go through encodeCharacters.
QV_UTF8_AVX512_TARGET void encodeStepsAvx512(const char16_t*& position, const char16_t* end, char*& output) {
  constexpr uint64_t FirstOfEach = 0x249249249249;  // bit 0 of each unit's three
  const char16_t* in = position;
  char* out = output;
  while (end - in >= Avx512EncodeReach) {
    const __m512i units = _mm512_loadu_si512(in);
    const uint32_t nonAscii = _mm512_cmpge_epu16_mask(units, _mm512_set1_epi16(0x80));
    if (nonAscii == 0) {
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), _mm512_cvtepi16_epi8(units));
      in += 32;
      out += 32;
      continue;
    }
    const uint32_t surrogates = _mm512_cmplt_epu16_mask(_mm512_sub_epi16(units, _mm512_set1_epi16(static_cast<short>(0xD800))),
                                                        _mm512_set1_epi16(0x800));
    if (surrogates != 0) break;
    const uint32_t threeBytes = _mm512_cmpge_epu16_mask(units, _mm512_set1_epi16(0x800));
    const __m512i low6 = _mm512_set1_epi16(0x3F);
    const __m512i marker = _mm512_set1_epi16(0x80);
    const __m512i last = _mm512_or_si512(_mm512_and_si512(units, low6), marker);
    const __m512i middle = _mm512_or_si512(_mm512_and_si512(_mm512_srli_epi16(units, 6), low6), marker);
    __m512i first = _mm512_mask_mov_epi16(units, nonAscii, _mm512_or_si512(_mm512_srli_epi16(units, 6), _mm512_set1_epi16(0xC0)));
    first = _mm512_mask_mov_epi16(first, threeBytes, _mm512_or_si512(_mm512_srli_epi16(units, 12), _mm512_set1_epi16(0xE0)));
    const __m512i second = _mm512_mask_mov_epi16(last, threeBytes, middle);
    const __m512i pairs = _mm512_or_si512(first, _mm512_slli_epi16(second, 8));
    for (int half = 0; half < 2; ++half) {
      const __m512i layout = _mm512_loadu_si512(ThreeByteLayouts[half].index);
      const __m512i bytes = _mm512_permutex2var_epi8(pairs, layout, last);
      const auto shift = static_cast<unsigned>(16 * half);
      const uint64_t kept = FirstOfEach | _pdep_u64((nonAscii >> shift) & 0xFFFF, FirstOfEach << 1) |
                            _pdep_u64((threeBytes >> shift) & 0xFFFF, FirstOfEach << 2);
      _mm512_storeu_si512(out, _mm512_maskz_compress_epi8(kept, bytes));
      out += __builtin_popcountll(kept);
    }
    in += 32;
  }
  position = in;
  output = out;
}

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

// AVX2 has no compress: shuffles from small tables gather what a step keeps, eight units or four
// units' bytes at a time. BMI2 is left out, slow on the AMD processors this path is for.
#define QV_UTF8_AVX2_TARGET __attribute__((target("avx2,popcnt")))

bool avx2Available() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("popcnt");
}

// Byte shuffles of a 16-byte register, one for each value of an 8-bit mask.
struct ShuffleTable {
  alignas(16) unsigned char index[256][16];
};

// For each set of kept 16-bit lanes among eight, the shuffle that moves them to the front in order.
constexpr ShuffleTable keptLaneShuffles() {
  ShuffleTable shuffles{};
  for (int kept = 0; kept < 256; ++kept) {
    int at = 0;
    for (int lane = 0; lane < 8; ++lane) {
      if (((kept >> lane) & 1) == 0) continue;
      shuffles.index[kept][at++] = static_cast<unsigned char>(2 * lane);
      shuffles.index[kept][at++] = static_cast<unsigned char>(2 * lane + 1);
    }
    while (at < 16) shuffles.index[kept][at++] = 0x80;
  }
  return shuffles;
}

constexpr ShuffleTable KeptLanes = keptLaneShuffles();

// For four units laid out a 32-bit lane each (first, second, third byte, unused) and their two
// class bits each (bit 2j: unit j is not ASCII; bit 2j + 1: it takes three bytes), the shuffle
// that keeps the bytes each unit uses, 4 + popcount(classes) of them.
constexpr ShuffleTable usedByteShuffles() {
  ShuffleTable shuffles{};
  for (int classes = 0; classes < 256; ++classes) {
    int at = 0;
    for (int unit = 0; unit < 4; ++unit) {
      const int used = 1 + ((classes >> (2 * unit)) & 1) + ((classes >> (2 * unit + 1)) & 1);
      for (int byte = 0; byte < used; ++byte) shuffles.index[classes][at++] = static_cast<unsigned char>(4 * unit + byte);
    }
    while (at < 16) shuffles.index[classes][at++] = 0x80;
  }
  return shuffles;
}

constexpr ShuffleTable UsedBytes = usedByteShuffles();

QV_UTF8_AVX2_TARGET inline __m128i shuffleAt(const unsigned char (&index)[16]) {
  return _mm_load_si128(reinterpret_cast<const __m128i*>(index));
}

QV_UTF8_AVX2_TARGET inline __m256i shufflesAt(const unsigned char (&low)[16], const unsigned char (&high)[16]) {
  return _mm256_inserti128_si256(_mm256_castsi128_si256(shuffleAt(low)), shuffleAt(high), 1);
}

QV_UTF8_AVX2_TARGET inline uint32_t maskOf(__m256i lanes) {
  return static_cast<uint32_t>(_mm256_movemask_epi8(lanes));
}

// Bytes that are at most (at least) `limit`, as lanes of ones: AVX2 compares bytes only as signed.
QV_UTF8_AVX2_TARGET inline __m256i atMost(__m256i bytes, unsigned char limit) {
  return _mm256_cmpeq_epi8(_mm256_min_epu8(bytes, _mm256_set1_epi8(static_cast<char>(limit))), bytes);
}

QV_UTF8_AVX2_TARGET inline __m256i atLeast(__m256i bytes, unsigned char limit) {
  return _mm256_cmpeq_epi8(_mm256_max_epu8(bytes, _mm256_set1_epi8(static_cast<char>(limit))), bytes);
}

QV_UTF8_AVX2_TARGET inline __m256i equal(__m256i bytes, unsigned char value) {
  return _mm256_cmpeq_epi8(bytes, _mm256_set1_epi8(static_cast<char>(value)));
}

QV_UTF8_AVX2_TARGET inline __m256i masked(__m256i bytes, unsigned char mask) {
  return _mm256_and_si256(bytes, _mm256_set1_epi8(static_cast<char>(mask)));
}

// Bytes that a step never takes, given the bytes that follow them: C0, C1, F0 to FF, a byte after
// E0 below A0 and one after ED above 9F.
QV_UTF8_AVX2_TARGET inline __m256i untaken(__m256i bytes, __m256i next) {
  const __m256i lowNext = atMost(next, 0x9F);
  const __m256i badLead = _mm256_or_si256(equal(masked(bytes, 0xFE), 0xC0), atLeast(bytes, 0xF0));
  const __m256i badSecond =
      _mm256_or_si256(_mm256_and_si256(equal(bytes, 0xE0), lowNext), _mm256_andnot_si256(lowNext, equal(bytes, 0xED)));
  return _mm256_or_si256(badLead, badSecond);
}

// As signed bytes, continuation bytes are the ones below -64 (C0), and among the other non-ASCII
// ones those of E0 to FF are above -33 (DF).
QV_UTF8_AVX2_TARGET inline uint32_t continuationsOf(__m256i bytes) {
  return maskOf(_mm256_cmpgt_epi8(_mm256_set1_epi8(-64), bytes));
}

QV_UTF8_AVX2_TARGET inline uint32_t highLeadsOf(__m256i bytes) {
  return maskOf(_mm256_cmpgt_epi8(bytes, _mm256_set1_epi8(-33)));
}

// Sixteen bytes from `bytes` on, widened to 16-bit lanes.
QV_UTF8_AVX2_TARGET inline __m256i widenedAt(const unsigned char* bytes) {
  return _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes)));
}

// A block reads 66 bytes: the two after it may finish its last character. Each group of sixteen
// writes eight units past the ones kept, within the room (a unit per byte) of the bytes left.
constexpr ptrdiff_t Avx2DecodeReach = 66;

// Blocks of 64 bytes are checked 32 bytes at a time for bytes a step cannot take, planned as the
// AVX-512 path plans them, and decoded sixteen bytes at a time: the units computed at every byte,
// and a shuffle for each eight that keeps those at the starts of characters.
QV_UTF8_AVX2_TARGET void decodeStepsAvx2(const unsigned char*& position, const unsigned char* end, char16_t*& output) {
  const unsigned char* in = position;
  char16_t* out = output;
  while (end - in >= Avx2DecodeReach) {
    const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in));
    const __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + 32));
    const uint64_t nonAscii = uint64_t{maskOf(high)} << 32 | maskOf(low);
    if (nonAscii == 0) {
      auto* units = reinterpret_cast<__m256i*>(out);
      _mm256_storeu_si256(units, _mm256_cvtepu8_epi16(_mm256_castsi256_si128(low)));
      _mm256_storeu_si256(units + 1, _mm256_cvtepu8_epi16(_mm256_extracti128_si256(low, 1)));
      _mm256_storeu_si256(units + 2, _mm256_cvtepu8_epi16(_mm256_castsi256_si128(high)));
      _mm256_storeu_si256(units + 3, _mm256_cvtepu8_epi16(_mm256_extracti128_si256(high, 1)));
      in += 64;
      out += 64;
      continue;
    }
    const __m256i lowNext = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + 1));
    const __m256i highNext = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + 33));
    const __m256i untakenBytes = _mm256_or_si256(untaken(low, lowNext), untaken(high, highNext));
    if (!_mm256_testz_si256(untakenBytes, untakenBytes)) break;
    // With no byte from F0 on, the high leads are those of E0 to EF.
    const uint64_t continuation = uint64_t{continuationsOf(high)} << 32 | continuationsOf(low);
    const uint64_t lead3 = (uint64_t{highLeadsOf(high)} << 32 | highLeadsOf(low)) & nonAscii;
    const ByteClasses classes{continuation, nonAscii & ~continuation & ~lead3, lead3};
    const BlockPlan plan = planBlock(classes);
    if (plan.taken == 0) break;
    const __m256i low6 = _mm256_set1_epi16(0x3F);
#pragma GCC unroll 4
    for (int group = 0; group < 4; ++group) {
      const unsigned char* at = in + 16 * group;
      const __m256i first = widenedAt(at);
      const __m256i second = _mm256_and_si256(widenedAt(at + 1), low6);
      const __m256i third = _mm256_and_si256(widenedAt(at + 2), low6);
      // Shifting the lead left by twelve in sixteen bits drops its marker bits.
      const __m256i two = _mm256_or_si256(_mm256_slli_epi16(_mm256_and_si256(first, _mm256_set1_epi16(0x1F)), 6), second);
      const __m256i three =
          _mm256_or_si256(_mm256_or_si256(_mm256_slli_epi16(first, 12), _mm256_slli_epi16(second, 6)), third);
      // In a block that passed its plan, a lead of two bytes is C0 or more, one of three E0 or more.
      __m256i units = _mm256_blendv_epi8(first, two, _mm256_cmpgt_epi16(first, _mm256_set1_epi16(0xBF)));
      units = _mm256_blendv_epi8(units, three, _mm256_cmpgt_epi16(first, _mm256_set1_epi16(0xDF)));
      const auto kept = static_cast<unsigned>(plan.starts >> (16 * group)) & 0xFFFF;
      const __m256i gathered = _mm256_shuffle_epi8(units, shufflesAt(KeptLanes.index[kept & 0xFF], KeptLanes.index[kept >> 8]));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm256_castsi256_si128(gathered));
      out += __builtin_popcount(kept & 0xFF);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm256_extracti128_si256(gathered, 1));
      out += __builtin_popcount(kept >> 8);
    }
    in += plan.taken;
  }
  position = in;
  output = out;
}

// Writes the one to three bytes of each of sixteen units below the surrogates; `out` needs room for
// 16 bytes from where each group of four units' bytes start (52 in all). Every unit's bytes are computed in its 16-bit lane,
// spread to a 32-bit lane each, and a shuffle for each four units keeps the bytes that are used.
[[gnu::always_inline]] QV_UTF8_AVX2_TARGET inline void encodeSixteen(__m256i units, char*& out) {
  const __m256i nonAscii = _mm256_cmpeq_epi16(_mm256_max_epu16(units, _mm256_set1_epi16(0x80)), units);
  const __m256i threeBytes = _mm256_cmpeq_epi16(_mm256_max_epu16(units, _mm256_set1_epi16(0x800)), units);
  const __m256i low6 = _mm256_set1_epi16(0x3F);
  const __m256i marker = _mm256_set1_epi16(0x80);
  const __m256i last = _mm256_or_si256(_mm256_and_si256(units, low6), marker);
  const __m256i middle = _mm256_or_si256(_mm256_and_si256(_mm256_srli_epi16(units, 6), low6), marker);
  __m256i first = _mm256_blendv_epi8(units, _mm256_or_si256(_mm256_srli_epi16(units, 6), _mm256_set1_epi16(0xC0)), nonAscii);
  first = _mm256_blendv_epi8(first, _mm256_or_si256(_mm256_srli_epi16(units, 12), _mm256_set1_epi16(0xE0)), threeBytes);
  const __m256i second = _mm256_blendv_epi8(last, middle, threeBytes);
  const __m256i pairs = _mm256_or_si256(first, _mm256_slli_epi16(second, 8));
  // Unpacking works within each half: `front` holds units 0 to 3 and 8 to 11, `back` 4 to 7 and
  // 12 to 15, each as first, second, third byte and a zero.
  const __m256i front = _mm256_unpacklo_epi16(pairs, last);
  const __m256i back = _mm256_unpackhi_epi16(pairs, last);
  // Two bits per unit, as the byte shuffles' table wants them; eight per group of four units.
  const uint32_t classes = (maskOf(nonAscii) & 0x55555555u) | (maskOf(threeBytes) & 0xAAAAAAAAu);
  const auto group = [&](int index) { return (classes >> (8 * index)) & 0xFF; };
  const __m256i frontBytes = _mm256_shuffle_epi8(front, shufflesAt(UsedBytes.index[group(0)], UsedBytes.index[group(2)]));
  const __m256i backBytes = _mm256_shuffle_epi8(back, shufflesAt(UsedBytes.index[group(1)], UsedBytes.index[group(3)]));
  const __m128i inOrder[4] = {_mm256_castsi256_si128(frontBytes), _mm256_castsi256_si128(backBytes),
                              _mm256_extracti128_si256(frontBytes, 1), _mm256_extracti128_si256(backBytes, 1)};
#pragma GCC unroll 4
  for (int index = 0; index < 4; ++index) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), inOrder[index]);
    out += 4 + __builtin_popcount(group(index));
  }
}

// Units from D800 to DFFF, as lanes of ones.
QV_UTF8_AVX2_TARGET inline __m256i surrogatesAmong(__m256i units) {
  const __m256i offset = _mm256_sub_epi16(units, _mm256_set1_epi16(static_cast<short>(0xD800)));
  return _mm256_cmpeq_epi16(_mm256_min_epu16(offset, _mm256_set1_epi16(0x7FF)), offset);
}

// A step writes 16 bytes where each group of four units stands; with 34 units or more left at its
// start, the room (three bytes a unit) holds the last group's.
constexpr ptrdiff_t Avx2EncodeReach = 34;

// Runs of 32 units without surrogates go as two runs of sixteen, unless all are ASCII: checking 32
// at a time keeps that branch rarely taken, and so well predicted, in text with some non-ASCII.
// Runs with surrogates and the last units go through encodeCharacters.
QV_UTF8_AVX2_TARGET void encodeStepsAvx2(const char16_t*& position, const char16_t* end, char*& output) {
  const char16_t* in = position;
  char* out = output;
  while (end - in >= Avx2EncodeReach) {
    const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in));
    const __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + 16));
    if (_mm256_testz_si256(_mm256_or_si256(low, high), _mm256_set1_epi16(static_cast<short>(0xFF80)))) {
      // Packing works within each half of the lanes; the permute puts the four quarters in order.
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), _mm256_permute4x64_epi64(_mm256_packus_epi16(low, high), 0xD8));
      in += 32;
      out += 32;
      continue;
    }
    const __m256i surrogates = _mm256_or_si256(surrogatesAmong(low), surrogatesAmong(high));
    if (!_mm256_testz_si256(surrogates, surrogates)) break;
    encodeSixteen(low, out);
    encodeSixteen(high, out);
    in += 32;
  }
  position = in;
  output = out;
}

#endif  // QV_UTF8_WIDE

bool available(Utf8Path path) {
  switch (path) {
#if defined(QV_UTF8_WIDE)
    case Utf8Path::Avx512:
      return avx512Available();
    case Utf8Path::Avx2:
      return avx2Available();
#else
    case Utf8Path::Avx512:
    case Utf8Path::Avx2:
      return false;
#endif
    case Utf8Path::Plain:
    case Utf8Path::Best:
      return true;
  }
  return false;
}

Utf8Path widestAvailable() {
  for (const Utf8Path path : {Utf8Path::Avx512, Utf8Path::Avx2}) {
    if (available(path)) return path;
  }
  return Utf8Path::Plain;
}

// The path in use: never Best.
std::atomic<Utf8Path>& pathInUse() {
  static std::atomic<Utf8Path> inUse{widestAvailable()};
  return inUse;
}

}  // namespace

char16_t* decodeUtf8Strict(const unsigned char* in, const unsigned char* end, char16_t* out) {
  switch (pathInUse().load(std::memory_order_relaxed)) {
#if defined(QV_UTF8_WIDE)
    case Utf8Path::Avx512:
      return decodeBySteps<Avx512DecodeReach, 64, decodeStepsAvx512>(in, end, out);
    case Utf8Path::Avx2:
      return decodeBySteps<Avx2DecodeReach, 64, decodeStepsAvx2>(in, end, out);
#endif
    default:
      if (!decodeCharacters(in, end, end, out)) return nullptr;
      return out;
  }
}

char* encodeUtf8(const char16_t* in, const char16_t* end, char* out) {
  switch (pathInUse().load(std::memory_order_relaxed)) {
#if defined(QV_UTF8_WIDE)
    case Utf8Path::Avx512:
      return encodeBySteps<Avx512EncodeReach, 32, encodeStepsAvx512>(in, end, out);
    case Utf8Path::Avx2:
      return encodeBySteps<Avx2EncodeReach, 32, encodeStepsAvx2>(in, end, out);
#endif
    default:
      encodeCharacters(in, end, end, out);
      return out;
  }
}

bool useUtf8Path(Utf8Path path) {
  if (!available(path)) return false;
  pathInUse().store(path == Utf8Path::Best ? widestAvailable() : path, std::memory_order_relaxed);
  return true;
}

}  // namespace qv::platform
