// TextEncodings: the table of the text encodings the system can read and write, under the numbers
// the platform gives them.
//
// What callers may rely on:
//  - Every encoding has two numbers. `number` is the persistent one (user defaults, documents and
//    scripts store it): 4 UTF-8, 10 UTF-16, 30 Mac OS Roman, 12 Windows Latin 1, 8 Japanese
//    (Windows, DOS) and the other small values the platform fixes; every other encoding is
//    0x80000000 | its `coreNumber`. `coreNumber` is the 32-bit number of the lower-level encoding
//    list (0x08000100 UTF-8, 0x0100 UTF-16, 0 Mac OS Roman, ...). Both are unique in the table.
//  - `name` is the English display name, "<script or region> (<short name>)" for nearly all of
//    them ("Unicode (UTF-8)", "Western (ISO Latin 1)"); names are unique and stable.
//  - `macEncoding` is the core number of the most compatible Mac encoding: 0x0100 for the Unicode
//    encodings, otherwise the Mac script the encoding belongs to (0 Western, 1 Japanese, ...).
//  - `available()` lists every entry once, Unicode encodings first (by core number), then the
//    others grouped by `macEncoding` (smaller first) and by core number inside a group.
//  - The four Mac Chinese, Japanese and Korean encodings are read and written through the nearest
//    standard converter (Big5, Shift JIS, EUC-KR, EUC-CN); the few byte values only Mac OS gives
//    a meaning to are not converted (strictly: their conversion fails).
//  - Lookups cost a scan of about eighty entries, or less; the table is built at compile time and
//    may be read from any thread.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace qv::platform {

struct TextEncoding {
  uint32_t number;       // persistent number
  uint32_t coreNumber;   // number in the lower-level list
  std::string_view name;
  uint32_t macEncoding;  // core number of the most compatible Mac encoding
  // The ICU converter that reads and writes it; empty for non-lossy ASCII, which is our own.
  std::string_view converterName;
};

class TextEncodings {
 public:
  // The value that means "no encoding" ("Automatic" in an encoding pop-up).
  static constexpr uint32_t NoEncoding = 0xFFFFFFFF;
  static constexpr uint32_t UnicodeCore = 0x0100;  // the Mac encoding of every Unicode encoding

  // Persistent numbers of the encodings other code names.
  static constexpr uint32_t ASCII = 1;
  static constexpr uint32_t UTF8 = 4;
  static constexpr uint32_t ISOLatin1 = 5;
  static constexpr uint32_t NonLossyASCII = 7;
  static constexpr uint32_t UTF16 = 10;
  static constexpr uint32_t WindowsLatin1 = 12;
  static constexpr uint32_t MacRoman = 30;
  static constexpr uint32_t UTF16BigEndian = 0x90000100;
  static constexpr uint32_t UTF16LittleEndian = 0x94000100;
  static constexpr uint32_t UTF32 = 0x8C000100;

  // Every entry, in table order (not sorted).
  static std::span<const TextEncoding> all();
  // Every entry, sorted as the header says. Built once.
  static const std::vector<const TextEncoding*>& available();

  // nullptr when no entry has that number.
  static const TextEncoding* withNumber(uint32_t number);
  static const TextEncoding* withCoreNumber(uint32_t coreNumber);
  // The entry whose name equals `name` exactly; nullptr when none.
  static const TextEncoding* withName(std::string_view name);
  // The first entry in table order whose ICU converter is the one ICU opens for `charsetName`
  // (any IANA or ICU alias, in any case); nullptr when ICU knows no such charset or none of ours
  // uses it. The first call opens every entry's converter once. Where entries share a converter, the standard one answers ("Japanese (Shift JIS)"
  // for "SHIFT_JIS", not the Mac or DOS one).
  static const TextEncoding* withCharsetName(std::string_view charsetName);

  // The platform's default C-string encoding: the character set of the environment's locale
  // (LC_ALL, LC_CTYPE, LANG, as setlocale would read them; the process's own locale is not
  // changed). Western (ASCII) for the C locale; UTF-8 when the set is one we do not have.
  static const TextEncoding& defaultCStringEncoding();

  static const TextEncoding& utf8();
};

}  // namespace qv::platform
