/*
 * Converts text between bytes in a given encoding and UTF-16, and answers an error where a piece
 * has no counterpart. `decode` and `encode` switch on the encoding's number: UTF-8, UTF-16, Latin
 * 1, ASCII and non-lossy ASCII have their own routines, and the rest go to two ICU loops that grow
 * their output until the input is used up. The fast writers do no checking of their own, so
 * `encode` has to rule out what they cannot hold before it calls them. Nothing is kept between
 * calls except one constant table entry.
 */
#include "platform/TextConverter.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_err.h>

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/NonLossyAscii.h"
#include "platform/Utf8.h"

namespace qv::platform {
namespace {

constexpr size_t npos = std::string_view::npos;

// The offset counts from the first byte the caller passed in, a byte-order mark included.
Error unreadable(size_t offset, const TextEncoding& encoding) {
  return Error{"The bytes at offset " + std::to_string(offset) + " are not valid " + std::string(encoding.name) +
               "."};
}

Error unwritable(StringView text, size_t position, const TextEncoding& encoding) {
  char32_t character = text[position];
  // A pair is joined so that the message shows the whole character: D83D DE00 gives 0x10000 +
  // (0x3D << 10) + 0x200 = U+1F600. A lone surrogate fails this test and is shown by its own
  // value.
  if (character >= 0xD800 && character < 0xDC00 && position + 1 < text.size() && text[position + 1] >= 0xDC00 &&
      text[position + 1] <= 0xDFFF) {
    character = 0x10000 + ((character - 0xD800) << 10) + (text[position + 1] - 0xDC00);
  }
  char codePoint[16];
  std::snprintf(codePoint, sizeof codePoint, "U+%04X", static_cast<unsigned>(character));
  // Where a reader finds it: lines end at CR, LF, CR LF and the Unicode separators; columns count
  // characters, not UTF-16 units.
  size_t line = 1;
  size_t column = 1;
  for (size_t i = 0; i < position; ++i) {
    const char16_t unit = text[i];
    if (unit == u'\n' && i > 0 && text[i - 1] == u'\r') continue;
    if (unit == u'\n' || unit == u'\r' || unit == 0x2028 || unit == 0x2029) {
      ++line;
      column = 1;
    } else if (unit < 0xDC00 || unit > 0xDFFF) {
      // Low surrogates are passed over, so a pair adds one column, through its high half.
      ++column;
    }
  }
  return Error{"The character " + std::string(codePoint) + " at line " + std::to_string(line) + ", column " +
               std::to_string(column) + " cannot be written in " + std::string(encoding.name) + "."};
}

// D800 to DFFF are exactly the units whose top five bits are 11011, so one mask covers both
// halves.
bool isSurrogate(char16_t unit) { return (unit & 0xF800) == 0xD800; }

// The index of the first surrogate not in a well-formed pair; npos when there is none.
size_t firstLoneSurrogate(const char16_t* units, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    if (!isSurrogate(units[i])) continue;
    const bool high = units[i] < 0xDC00;
    // A low half met here has no partner, because well-formed pairs are stepped over as a whole. A
    // high half needs a low one as the very next unit.
    if (!high || i + 1 == count || units[i + 1] < 0xDC00 || units[i + 1] > 0xDFFF) return i;
    ++i;
  }
  return npos;
}

// The index of the first unit above `highest`; npos when there is none. Branch-free blocks, so
// the common case (none) runs at memory speed.
size_t firstUnitAbove(StringView text, char16_t highest) {
  constexpr size_t block = 64;
  size_t i = 0;
  for (; i + block <= text.size(); i += block) {
    // The flag tells that the block holds a hit, not where. `i` stays at the block's start, so the
    // loop below finds the first one; that loop also takes the tail of fewer than 64 units.
    char16_t any = 0;
    for (size_t j = 0; j < block; ++j) any |= static_cast<char16_t>(text[i + j] > highest);
    if (any) break;
  }
  for (; i < text.size(); ++i) {
    if (text[i] > highest) return i;
  }
  return npos;
}

// Compares as unsigned: where `char` is signed, bytes from 0x80 up would be negative and never
// count as above 0x7F.
size_t firstByteAbove(std::string_view bytes, unsigned char highest) {
  const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
  const auto found = std::find_if(in, in + bytes.size(), [highest](unsigned char byte) { return byte > highest; });
  return found == in + bytes.size() ? npos : static_cast<size_t>(found - in);
}

// Gives each byte the unit of the same value, which holds for Latin 1 and for bytes already
// checked to be ASCII. Reading through `unsigned char` keeps 0xE9 as U+00E9; a signed `char` would
// be extended to U+FFE9.
String widened(std::string_view bytes) {
  String text(bytes.size(), u'\0');
  const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
  for (size_t i = 0; i < bytes.size(); ++i) text[i] = in[i];
  return text;
}

// Keeps only the low eight bits, so the caller must first make sure with firstUnitAbove that no
// unit exceeds 0xFF.
std::string narrowed(StringView text) {
  std::string bytes(text.size(), '\0');
  for (size_t i = 0; i < text.size(); ++i) bytes[i] = static_cast<char>(text[i]);
  return bytes;
}

// The shift is done in `int`: 0x1234 gives 0x123400, joined with 0x12, and the cast cuts the
// result to 0x3412.
void swapBytes(char16_t* units, size_t count) {
  for (size_t i = 0; i < count; ++i) units[i] = static_cast<char16_t>((units[i] >> 8) | (units[i] << 8));
}

// Copies the bytes, puts the units in machine order and only then looks for lone surrogates, which
// cannot be recognised in swapped units. Big-endian is assumed unless the encoding is the
// little-endian one or a mark says otherwise.
Result<String> decodeUtf16(std::string_view bytes, const TextEncoding& encoding) {
  bool bigEndian = encoding.number != TextEncodings::UTF16LittleEndian;
  size_t start = 0;
  if (encoding.number == TextEncodings::UTF16 && bytes.size() >= 2) {
    const auto first = static_cast<unsigned char>(bytes[0]), second = static_cast<unsigned char>(bytes[1]);
    if ((first == 0xFF && second == 0xFE) || (first == 0xFE && second == 0xFF)) {
      bigEndian = first == 0xFE;
      start = 2;
    }
  }
  // `start` is 0 or 2, so an odd remainder means that the last byte is half a unit; its offset is
  // the one reported.
  if ((bytes.size() - start) % 2 != 0) return unreadable(bytes.size() - 1, encoding);
  String text((bytes.size() - start) / 2, u'\0');
  if (!text.empty()) std::memcpy(text.data(), bytes.data() + start, text.size() * 2);
  if (bigEndian != (std::endian::native == std::endian::big)) swapBytes(text.data(), text.size());
  if (const size_t lone = firstLoneSurrogate(text.data(), text.size()); lone != npos) {
    // Turns a unit index back into a byte offset: after a mark, a lone surrogate at unit 1 lies at
    // byte 2 + 2 * 1 = 4.
    return unreadable(start + 2 * lone, encoding);
  }
  return text;
}

// Cannot fail and does not look for lone surrogates: `encode` refuses them before it comes here.
// Plain UTF-16 counts as little-endian, which is what the mark FF FE announces.
std::string encodeUtf16(StringView text, const TextEncoding& encoding) {
  const bool withMark = encoding.number == TextEncodings::UTF16;
  const bool bigEndian = encoding.number == TextEncodings::UTF16BigEndian;
  const size_t start = withMark ? 2 : 0;
  std::string bytes(start + text.size() * 2, '\0');
  if (withMark) bytes[0] = '\xFF', bytes[1] = '\xFE';
  if (!text.empty()) std::memcpy(bytes.data() + start, text.data(), text.size() * 2);
  if (bigEndian != (std::endian::native == std::endian::big)) {
    // Swap in place as bytes: the buffer has no char16_t alignment guarantee at offset 2.
    for (size_t i = start; i + 1 < bytes.size(); i += 2) std::swap(bytes[i], bytes[i + 1]);
  }
  return bytes;
}

struct ConverterCloser {
  void operator()(UConverter* converter) const { ucnv_close(converter); }
};
using Converter = std::unique_ptr<UConverter, ConverterCloser>;

// A converter that stops at the first sequence or character it cannot convert.
Converter strictConverter(std::string_view name) {
  // Null means that ICU has no such converter or did not accept the settings below; both callers
  // turn it into missingConverter's error.
  UErrorCode status = U_ZERO_ERROR;
  Converter converter(ucnv_open(std::string(name).c_str(), &status));
  if (U_FAILURE(status)) return nullptr;
  // ICU's default callbacks put in a substitute character and go on. With the stop callbacks the
  // conversion returns an error at that point.
  ucnv_setToUCallBack(converter.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
  ucnv_setFromUCallBack(converter.get(), UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
  // A fallback mapping would write a character as bytes that read back as a different one.
  ucnv_setFallback(converter.get(), false);
  if (U_FAILURE(status)) return nullptr;
  return converter;
}

// IBM's tables for the DOS code pages (and Shift JIS) rotate three ASCII controls: the byte 0x1A
// reads as U+001C, 0x1C as U+007F and 0x7F as U+001A. Every other table, and every other reader of
// such files, maps ASCII to itself, so the rotation is undone on the way in and redone on the way
// out (it is a permutation: nothing is lost either way).
bool rotatesControls(UConverter* converter) {
  const char controls[] = {'\x1A', '\x1C', '\x7F'};
  UChar read[3] = {};
  UErrorCode status = U_ZERO_ERROR;
  // Three units fill the array and leave no room for a terminator, which ICU reports as a warning
  // that U_SUCCESS lets through. An encoding that cannot read these bytes one by one fails the
  // test and counts as not rotating.
  const int32_t length = ucnv_toUChars(converter, read, 3, controls, 3, &status);
  // encodeWithIcu runs this test before its real conversion, so the converter has to be back in
  // its initial state.
  ucnv_reset(converter);
  return U_SUCCESS(status) && length == 3 && read[0] == 0x1C && read[1] == 0x7F && read[2] == 0x1A;
}

// The tests must stay one chain: as separate ifs, 0x1C would become 0x1A and then at once 0x7F.
void unrotateControls(String& text) {
  for (char16_t& unit : text) {
    if (unit == 0x1C) unit = 0x1A;
    else if (unit == 0x7F) unit = 0x1C;
    else if (unit == 0x1A) unit = 0x7F;
  }
}

// The inverse of unrotateControls, on a copy because the input is only a view. U+001A becomes
// U+001C, which such a table writes as the byte 0x1A.
String rotatedControls(StringView text) {
  String rotated(text);
  for (char16_t& unit : rotated) {
    if (unit == 0x1A) unit = 0x1C;
    else if (unit == 0x1C) unit = 0x7F;
    else if (unit == 0x7F) unit = 0x1A;
  }
  return rotated;
}

Error missingConverter(const TextEncoding& encoding) {
  return Error{"This system cannot convert " + std::string(encoding.name) + "."};
}

// Works in rounds: `source`, `written` and the converter's own state carry over, so each round
// goes on where a full buffer stopped the one before.
Result<String> decodeWithIcu(std::string_view bytes, const TextEncoding& encoding) {
  Converter converter = strictConverter(encoding.converterName);
  if (!converter) return missingConverter(encoding);
  // One unit per byte is a first guess. The extra 16 keep the buffer from being empty, so doubling
  // it always gains room.
  String text(bytes.size() + 16, u'\0');
  const char* source = bytes.data();
  const char* const sourceEnd = bytes.data() + bytes.size();
  size_t written = 0;
  for (;;) {
    // ICU calls do nothing when handed a failed status, so each round needs a fresh one. The
    // target is worked out anew as well, since `resize` can move the buffer.
    UErrorCode status = U_ZERO_ERROR;
    UChar* target = reinterpret_cast<UChar*>(text.data()) + written;
    // The `true` says that no more input follows, so a sequence cut off at the end is an error.
    ucnv_toUnicode(converter.get(), &target, reinterpret_cast<UChar*>(text.data()) + text.size(), &source,
                   sourceEnd, nullptr, true, &status);
    written = static_cast<size_t>(target - reinterpret_cast<UChar*>(text.data()));
    if (status == U_BUFFER_OVERFLOW_ERROR) {
      text.resize(text.size() * 2);
      continue;
    }
    if (U_FAILURE(status)) {
      char invalid[32];
      int8_t invalidLength = sizeof invalid;
      UErrorCode ignored = U_ZERO_ERROR;
      ucnv_getInvalidChars(converter.get(), invalid, &invalidLength, &ignored);
      const size_t consumed = static_cast<size_t>(source - bytes.data());
      // `source` is already past the bad bytes: with 5 consumed and 2 of them invalid, the error
      // names offset 3. The minimum keeps the subtraction from wrapping below zero.
      return unreadable(consumed - std::min<size_t>(consumed, U_SUCCESS(ignored) ? invalidLength : 0), encoding);
    }
    text.resize(written);
    if (rotatesControls(converter.get())) unrotateControls(text);
    return text;
  }
}

// `bytes` may arrive with a prefix, which stays in front of the output.
Result<std::string> encodeWithIcu(StringView text, const TextEncoding& encoding, std::string bytes = {}) {
  Converter converter = strictConverter(encoding.converterName);
  if (!converter) return missingConverter(encoding);
  // Declared out here because `text` refers to it until the end. Units are exchanged one for one
  // and no line end is touched, so positions in an error still fit the caller's text.
  String rotated;
  if (rotatesControls(converter.get())) {
    rotated = rotatedControls(text);
    text = rotated;
  }
  const size_t start = bytes.size();
  // The smallest character size gives a low first guess; the overflow branch doubles the buffer
  // when it does not suffice.
  bytes.resize(start + text.size() * ucnv_getMinCharSize(converter.get()) + 16);
  const UChar* source = reinterpret_cast<const UChar*>(text.data());
  const UChar* const sourceEnd = source + text.size();
  size_t written = start;
  for (;;) {
    UErrorCode status = U_ZERO_ERROR;
    char* target = bytes.data() + written;
    // Marking the input as complete also lets a stateful encoding such as ISO-2022-JP return to
    // ASCII at the end.
    ucnv_fromUnicode(converter.get(), &target, bytes.data() + bytes.size(), &source, sourceEnd, nullptr, true,
                     &status);
    written = static_cast<size_t>(target - bytes.data());
    if (status == U_BUFFER_OVERFLOW_ERROR) {
      bytes.resize(bytes.size() * 2);
      continue;
    }
    if (U_FAILURE(status)) {
      UChar invalid[8];
      int8_t invalidLength = 8;
      UErrorCode ignored = U_ZERO_ERROR;
      ucnv_getInvalidUChars(converter.get(), invalid, &invalidLength, &ignored);
      const size_t consumed = static_cast<size_t>(source - reinterpret_cast<const UChar*>(text.data()));
      // A character outside the BMP is invalid as a pair: in "a" plus an emoji, 3 units consumed
      // less 2 invalid gives unit 1, the high half, from which unwritable can join the pair.
      return unwritable(text, consumed - std::min<size_t>(consumed, U_SUCCESS(ignored) ? invalidLength : 0),
                        encoding);
    }
    bytes.resize(written);
    return bytes;
  }
}

bool isUtf16(const TextEncoding& encoding) {
  return encoding.number == TextEncodings::UTF16 || encoding.number == TextEncodings::UTF16BigEndian ||
         encoding.number == TextEncodings::UTF16LittleEndian;
}

}  // namespace

Result<String> TextConverter::decode(std::string_view bytes, const TextEncoding& encoding) {
  switch (encoding.number) {
    case TextEncodings::UTF8: {
      // UTF-8 never yields more units than it has bytes: up to three bytes make one unit and four
      // make two, so this buffer suffices.
      String text(bytes.size(), u'\0');
      const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
      if (char16_t* end = decodeUtf8Strict(in, in + bytes.size(), text.data())) {
        text.resize(static_cast<size_t>(end - text.data()));
        return text;
      }
      return decodeWithIcu(bytes, encoding);  // ICU finds where the fault is
    }
    // All 256 byte values are characters here, so this case cannot fail.
    case TextEncodings::ISOLatin1:
      return widened(bytes);
    case TextEncodings::ASCII:
      if (const size_t bad = firstByteAbove(bytes, 0x7F); bad != npos) return unreadable(bad, encoding);
      return widened(bytes);
    case TextEncodings::NonLossyASCII: {
      size_t fault = 0;
      if (std::optional<String> text = decodeNonLossyAscii(bytes, fault)) return std::move(*text);
      return unreadable(fault, encoding);
    }
  }
  if (isUtf16(encoding)) return decodeUtf16(bytes, encoding);
  return decodeWithIcu(bytes, encoding);
}

// The order of the branches matters: non-lossy ASCII leaves before the surrogate check because it
// can write lone surrogates, while the UTF-8 and UTF-16 writers below depend on that check.
Result<std::string> TextConverter::encode(StringView text, const TextEncoding& encoding) {
  switch (encoding.number) {
    case TextEncodings::ISOLatin1:
    case TextEncodings::ASCII:
      if (const size_t bad = firstUnitAbove(text, encoding.number == TextEncodings::ASCII ? 0x7F : 0xFF);
          bad != npos) {
        return unwritable(text, bad, encoding);
      }
      return narrowed(text);
    case TextEncodings::NonLossyASCII:
      return encodeNonLossyAscii(text);
  }
  // ICU would stop at a lone surrogate too, but the inline paths must check it themselves.
  if (const size_t lone = firstLoneSurrogate(text.data(), text.size()); lone != npos) {
    return unwritable(text, lone, encoding);
  }
  if (encoding.number == TextEncodings::UTF8) {
    // Three bytes per unit is the worst case (U+0800 to U+FFFF); a pair takes only four bytes for
    // its two units.
    std::string bytes(text.size() * 3, '\0');
    bytes.resize(static_cast<size_t>(encodeUtf8(text.data(), text.data() + text.size(), bytes.data()) - bytes.data()));
    return bytes;
  }
  if (isUtf16(encoding)) return encodeUtf16(text, encoding);
  if (encoding.number == TextEncodings::UTF32) {
    // The lookup is dereferenced unchecked, so the table must keep its UTF-32LE entry under this
    // number.
    static const TextEncoding littleEndian = *TextEncodings::withNumber(0x9C000100);
    // The length is passed because the mark contains zero bytes, at which a plain C string would
    // end.
    return encodeWithIcu(text, littleEndian, std::string("\xFF\xFE\0\0", 4));
  }
  return encodeWithIcu(text, encoding);
}

// Has to mirror the branches of `encode`: a limit or an exemption changed in one must change in
// the other.
bool TextConverter::canConvertLosslessly(StringView text, const TextEncoding& encoding) {
  switch (encoding.number) {
    case TextEncodings::ISOLatin1:
    case TextEncodings::ASCII:
      return firstUnitAbove(text, encoding.number == TextEncodings::ASCII ? 0x7F : 0xFF) == npos;
    case TextEncodings::NonLossyASCII:
      return true;
  }
  if (firstLoneSurrogate(text.data(), text.size()) != npos) return false;
  // Every other character has a form in the Unicode encodings.
  if (encoding.number == TextEncodings::UTF8 || encoding.number == TextEncodings::UTF32 || isUtf16(encoding)) {
    return true;
  }
  // For the remaining encodings only a trial can tell, so the text is encoded in full and the
  // bytes are dropped.
  return encodeWithIcu(text, encoding).ok();
}

}  // namespace qv::platform
