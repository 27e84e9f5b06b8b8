// Utf8: the block converters between UTF-8 bytes and UTF-16 units that whole-text input and output
// use. Every character is converted inline (no call per run of non-ASCII text). The widest path the
// processor has, checked once at run time, converts blocks of one- to three-byte characters 64
// bytes or 32 units at a time: with AVX-512 (F, BW, VBMI and VBMI2) and BMI2, or with AVX2.
// Elsewhere, and for what the blocks leave (four-byte characters, surrogates, ill-formed bytes, the
// last few bytes or units), runs of ASCII go sixteen at a time and the rest one character at a time.
// Every path gives the same answers; all are linear in the input and allocate nothing.
#pragma once

#include <cstddef>

namespace qv::platform {

// Writes the UTF-16 form of the UTF-8 in [in, end) at `out`, which has room for one unit per
// byte (all of which may be written over), and answers the end of what was written. Only well-formed UTF-8 is accepted: an overlong
// form, a surrogate, anything past U+10FFFF, a stray continuation byte or a sequence cut off by
// `end` answers nullptr (what was written before it stays).
char16_t* decodeUtf8Strict(const unsigned char* in, const unsigned char* end, char16_t* out);

// Writes the UTF-8 form of [in, end) at `out`, which has room for three bytes per unit (all of
// which may be written over), and answers the end of what was written. A surrogate pair becomes one four-byte sequence; a lone
// surrogate (a high one at `end` included) becomes U+FFFD.
char* encodeUtf8(const char16_t* in, const char16_t* end, char* out);

// The ways through the converters. Best, the one in use at start, is the widest the processor has.
enum class Utf8Path { Best, Plain, Avx2, Avx512 };

// For tests and benchmarks, which run every path: converts by `path` from now on where the processor
// has it and answers true; otherwise answers false and keeps the path in use. Plain and Best are
// always there. Not to be called while another thread converts.
bool useUtf8Path(Utf8Path path);

}  // namespace qv::platform
