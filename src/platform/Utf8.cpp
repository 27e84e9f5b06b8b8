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

// GCC 12's AVX-512 intrinsics initialise their "undefined" vectors from themselves, which its own
// -Wmaybe-uninitialized then reports at every use.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

#define QV_UTF8_WIDE_TARGET __attribute__((target("avx512f,avx512bw,avx512vbmi,avx512vbmi2,bmi2,popcnt")))

bool wideAvailable() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
         __builtin_cpu_supports("avx512vbmi") && __builtin_cpu_supports("avx512vbmi2") &&
         __builtin_cpu_supports("bmi2") && __builtin_cpu_supports("popcnt");
}

QV_UTF8_WIDE_TARGET inline __m512i bytesOf(unsigned char value) {
  return _mm512_set1_epi8(static_cast<char>(value));
}

// Blocks of 64 bytes that hold only one-, two- and three-byte sequences are validated with one
// mask per byte class and decoded in two halves of 32 units, each gathered by a compress of the
// units computed at every byte. Other blocks (four-byte sequences, ill-formed bytes) and the last
// bytes go through decodeCharacters, which also gives ill-formed input its answer.
QV_UTF8_WIDE_TARGET char16_t* decodeWide(const unsigned char* in, const unsigned char* end, char16_t* out) {
  // A block reads 66 bytes: the two after it may finish its last character. Each step writes
  // at most 32 units past the ones kept, within the room (a unit per byte) of the bytes left.
  while (end - in >= 66) {
    const __m512i bytes = _mm512_loadu_si512(in);
    const uint64_t nonAscii = _mm512_movepi8_mask(bytes);
    if (nonAscii == 0) {
      _mm512_storeu_si512(out, _mm512_cvtepu8_epi16(_mm512_castsi512_si256(bytes)));
      _mm512_storeu_si512(out + 32, _mm512_cvtepu8_epi16(_mm512_extracti64x4_epi64(bytes, 1)));
      in += 64;
      out += 64;
      continue;
    }
    const uint64_t continuation = _mm512_cmpeq_epi8_mask(_mm512_and_si512(bytes, bytesOf(0xC0)), bytesOf(0x80));
    const uint64_t lead2 = _mm512_cmplt_epu8_mask(_mm512_sub_epi8(bytes, bytesOf(0xC2)), bytesOf(0x1E));
    const uint64_t lead3 = _mm512_cmpeq_epi8_mask(_mm512_and_si512(bytes, bytesOf(0xF0)), bytesOf(0xE0));
    const uint64_t starts = ~continuation;
    // Every continuation byte must be one its lead asks for, and every one asked for must be
    // there; the block starts at a character, so its first byte is no continuation. The bytes a
    // lead near the end asks for past the block are the next block's to check.
    const uint64_t wanted = ((lead2 | lead3) << 1) | (lead3 << 2);
    const uint64_t lowSecond = _mm512_cmplt_epu8_mask(bytes, bytesOf(0xA0));
    const uint64_t afterE0 = _mm512_cmpeq_epi8_mask(bytes, bytesOf(0xE0)) << 1;
    const uint64_t afterED = _mm512_cmpeq_epi8_mask(bytes, bytesOf(0xED)) << 1;
    const bool simple = ((~nonAscii | continuation | lead2 | lead3) == ~uint64_t{0}) && (wanted == continuation) &&
                        ((afterE0 & lowSecond) | (afterED & ~lowSecond)) == 0;
    if (!simple) {
      if (!decodeCharacters(in, in + 64, end, out)) return nullptr;
      continue;
    }
    // A character that starts in the block but ends past it is left to the next block.
    const int last = 63 - __builtin_clzll(starts);
    const int lastLength = (lead3 >> last) & 1 ? 3 : (lead2 >> last) & 1 ? 2 : 1;
    const int taken = last + lastLength > 64 ? last : 64;
    const uint64_t emitted = taken == 64 ? starts : starts & ((uint64_t{1} << taken) - 1);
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
      __m512i units = _mm512_mask_mov_epi16(first, static_cast<__mmask32>(lead2 >> shift), two);
      units = _mm512_mask_mov_epi16(units, static_cast<__mmask32>(lead3 >> shift), three);
      const auto kept = static_cast<__mmask32>(emitted >> shift);
      _mm512_storeu_si512(out, _mm512_maskz_compress_epi16(kept, units));
      out += __builtin_popcount(kept);
    }
    in += taken;
  }
  if (!decodeCharacters(in, end, end, out)) return nullptr;
  return out;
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

// Runs of 32 units without surrogates: every unit's one to three bytes are computed in its lane,
// laid out three a unit, sixteen units at a time, and a compress keeps the bytes that are used.
// Runs with surrogates and the last units go through encodeCharacters.
QV_UTF8_WIDE_TARGET char* encodeWide(const char16_t* in, const char16_t* end, char* out) {
  constexpr uint64_t FirstOfEach = 0x249249249249;  // bit 0 of each unit's three
  // A half writes 64 bytes where it stands; with 48 units or more left the room (three bytes a
  // unit) always holds them.
  while (end - in >= 48) {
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
    if (surrogates != 0) {
      encodeCharacters(in, in + 32, end, out);
      continue;
    }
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
  encodeCharacters(in, end, end, out);
  return out;
}

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

#endif  // QV_UTF8_WIDE

std::atomic<bool>& wideInUse() {
#if defined(QV_UTF8_WIDE)
  static std::atomic<bool> inUse{wideAvailable()};
#else
  static std::atomic<bool> inUse{false};
#endif
  return inUse;
}

}  // namespace

char16_t* decodeUtf8Strict(const unsigned char* in, const unsigned char* end, char16_t* out) {
#if defined(QV_UTF8_WIDE)
  if (wideInUse().load(std::memory_order_relaxed)) return decodeWide(in, end, out);
#endif
  if (!decodeCharacters(in, end, end, out)) return nullptr;
  return out;
}

char* encodeUtf8(const char16_t* in, const char16_t* end, char* out) {
#if defined(QV_UTF8_WIDE)
  if (wideInUse().load(std::memory_order_relaxed)) return encodeWide(in, end, out);
#endif
  encodeCharacters(in, end, end, out);
  return out;
}

bool useWideUtf8(bool allowed) {
#if defined(QV_UTF8_WIDE)
  const bool inUse = allowed && wideAvailable();
#else
  const bool inUse = false;
#endif
  wideInUse().store(inUse, std::memory_order_relaxed);
  return inUse;
}

}  // namespace qv::platform
