#include "platform/Utf8.h"

#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace qv::platform {

namespace {

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

char16_t* decodeUtf8Strict(const unsigned char* in, const unsigned char* end, char16_t* out) {
  while (in < end) {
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
    while (in < end && *in >= 0x80) {
      const unsigned char lead = *in;
      const ptrdiff_t left = end - in;
      if (lead >= 0xC2 && lead <= 0xDF) {
        if (left < 2 || !isContinuation(in[1])) return nullptr;
        *out++ = static_cast<char16_t>(((lead & 0x1F) << 6) | (in[1] & 0x3F));
        in += 2;
      } else if (lead >= 0xE0 && lead <= 0xEF) {
        if (left < 3 || !isContinuation(in[1]) || !isContinuation(in[2])) return nullptr;
        // E0 needs A0 or more second (no overlong form), ED at most 9F (no surrogate).
        if ((lead == 0xE0 && in[1] < 0xA0) || (lead == 0xED && in[1] > 0x9F)) return nullptr;
        *out++ = static_cast<char16_t>(((lead & 0x0F) << 12) | ((in[1] & 0x3F) << 6) | (in[2] & 0x3F));
        in += 3;
      } else if (lead >= 0xF0 && lead <= 0xF4) {
        if (left < 4 || !isContinuation(in[1]) || !isContinuation(in[2]) || !isContinuation(in[3])) return nullptr;
        // F0 needs 90 or more second (no overlong form), F4 at most 8F (nothing past U+10FFFF).
        if ((lead == 0xF0 && in[1] < 0x90) || (lead == 0xF4 && in[1] > 0x8F)) return nullptr;
        const uint32_t code = ((lead & 0x07u) << 18) | ((in[1] & 0x3Fu) << 12) | ((in[2] & 0x3Fu) << 6) |
                              (in[3] & 0x3Fu);
        *out++ = static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
        *out++ = static_cast<char16_t>(0xDC00 + (code & 0x3FF));
        in += 4;
      } else {
        return nullptr;  // a continuation byte, C0, C1 or F5 to FF
      }
    }
  }
  return out;
}

char* encodeUtf8(const char16_t* in, const char16_t* end, char* out) {
  while (in < end) {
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
    while (in < end && *in >= 0x80) {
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
  return out;
}

}  // namespace qv::platform
