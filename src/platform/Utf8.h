// Utf8: the block converters between UTF-8 bytes and UTF-16 units that whole-text input and output
// use. Every character is converted inline (no call per run of non-ASCII text). Where the
// processor has AVX-512 (F, BW, VBMI and VBMI2) and BMI2, checked once at run time, blocks of one-
// to three-byte characters go 64 bytes or 32 units at a time; elsewhere runs of ASCII go sixteen at
// a time. Both paths give the same answers; both are linear in the input and allocate nothing.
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

// For tests, which run both paths: allows or forbids the wide path (allowed at start where the
// processor has it) and answers whether it is now in use. Not to be called while another thread
// converts.
bool useWideUtf8(bool allowed);

}  // namespace qv::platform
