/*
 * Holds the fixed table of encodings and finds entries in it by number, core number, display name
 * or charset name. Lookups take the first row that matches and hand out pointers into the table,
 * which lives as long as the program, so callers never free them. Charset names are compared
 * through ICU: two names are equal when ICU opens the same converter for both. The sorted list and
 * the rows' ICU names are worked out once, on first use. The locale's encoding goes through the
 * same charset lookup, with UTF-8 as the fallback.
 */
#include "platform/TextEncodings.h"

#include <langinfo.h>
#include <locale.h>
#include <unicode/ucnv.h>

#include <algorithm>
#include <array>
#include <string>

namespace qv::platform {
namespace {

// Sets the top bit: external(0x0A01) is 0x80000A01. Rows with a small number of their own, such as
// 4 or 30, do without it. The large numbers spelled out in the Unicode rows follow the same rule:
// 0x90000100 is 0x10000100 with that bit set.
constexpr uint32_t external(uint32_t core) { return 0x80000000u | core; }

// Mac scripts, as core numbers.
constexpr uint32_t Roman = 0, Japanese = 1, ChineseTrad = 2, Korean = 3, Arabic = 4, Hebrew = 5,
                   Greek = 6, Cyrillic = 7, Thai = 21, ChineseSimp = 25, CentralEurRoman = 29,
                   Vietnamese = 30, Turkish = 35, Icelandic = 37, Celtic = 39, Ukrainian = 0x98,
                   Unicode = TextEncodings::UnicodeCore;

// Where entries share a converter, the standard entry comes first: charset lookups answer it.
constexpr std::array kTable = std::to_array<TextEncoding>({
    {10, 0x0100, "Unicode (UTF-16)", Unicode, "UTF-16"},
    {4, 0x08000100, "Unicode (UTF-8)", Unicode, "UTF-8"},
    {0x90000100, 0x10000100, "Unicode (UTF-16BE)", Unicode, "UTF-16BE"},
    {0x94000100, 0x14000100, "Unicode (UTF-16LE)", Unicode, "UTF-16LE"},
    {0x8C000100, 0x0C000100, "Unicode (UTF-32)", Unicode, "UTF-32"},
    {0x98000100, 0x18000100, "Unicode (UTF-32BE)", Unicode, "UTF-32BE"},
    {0x9C000100, 0x1C000100, "Unicode (UTF-32LE)", Unicode, "UTF-32LE"},
    {external(0x04000100), 0x04000100, "Unicode (UTF-7)", Unicode, "UTF-7"},
    {7, 0x0BFF, "Non-lossy ASCII", Roman, ""},

    {30, 0x0000, "Western (Mac OS Roman)", Roman, "macintosh"},
    {1, 0x0600, "Western (ASCII)", Roman, "US-ASCII"},
    {5, 0x0201, "Western (ISO Latin 1)", Roman, "ISO-8859-1"},
    {external(0x0203), 0x0203, "Western (ISO Latin 3)", Roman, "ISO-8859-3"},
    {external(0x020F), 0x020F, "Western (ISO Latin 9)", Roman, "ISO-8859-15"},
    {12, 0x0500, "Western (Windows Latin 1)", Roman, "windows-1252"},
    {external(0x0410), 0x0410, "Western (DOS Latin 1)", Roman, "IBM850"},
    {external(0x0400), 0x0400, "Latin-US (DOS)", Roman, "IBM437"},
    {external(0x0415), 0x0415, "Portuguese (DOS)", Roman, "IBM860"},
    {external(0x0418), 0x0418, "Canadian French (DOS)", Roman, "IBM863"},
    {external(0x020A), 0x020A, "Nordic (ISO Latin 6)", Roman, "ISO-8859-10"},
    {external(0x041A), 0x041A, "Nordic (DOS)", Roman, "IBM865"},
    {external(0x0416), 0x0416, "Icelandic (DOS)", Icelandic, "IBM861"},
    {external(0x020E), 0x020E, "Celtic (ISO Latin 8)", Celtic, "ISO-8859-14"},

    {external(0x0A01), 0x0A01, "Japanese (Shift JIS)", Japanese, "Shift_JIS"},
    {3, 0x0920, "Japanese (EUC)", Japanese, "EUC-JP"},
    {21, 0x0820, "Japanese (ISO 2022-JP)", Japanese, "ISO-2022-JP"},
    {external(0x0821), 0x0821, "Japanese (ISO 2022-JP-2)", Japanese, "ISO-2022-JP-2"},
    {external(0x0822), 0x0822, "Japanese (ISO 2022-JP-1)", Japanese, "ISO-2022-JP-1"},
    {8, 0x0420, "Japanese (Windows, DOS)", Japanese, "windows-31j"},
    {external(0x0001), 0x0001, "Japanese (Mac OS)", Japanese, "Shift_JIS"},

    {external(0x0A03), 0x0A03, "Traditional Chinese (Big 5)", ChineseTrad, "Big5"},
    {external(0x0A06), 0x0A06, "Traditional Chinese (Big 5 HKSCS)", ChineseTrad, "Big5-HKSCS"},
    {external(0x0931), 0x0931, "Traditional Chinese (EUC)", ChineseTrad, "EUC-TW"},
    {external(0x0423), 0x0423, "Traditional Chinese (Windows, DOS)", ChineseTrad, "windows-950"},
    {external(0x0002), 0x0002, "Traditional Chinese (Mac OS)", ChineseTrad, "Big5"},

    {external(0x0940), 0x0940, "Korean (EUC)", Korean, "EUC-KR"},
    {external(0x0840), 0x0840, "Korean (ISO 2022-KR)", Korean, "ISO-2022-KR"},
    {external(0x0422), 0x0422, "Korean (Windows, DOS)", Korean, "windows-949"},
    {external(0x0003), 0x0003, "Korean (Mac OS)", Korean, "EUC-KR"},

    {external(0x0206), 0x0206, "Arabic (ISO 8859-6)", Arabic, "ISO-8859-6"},
    {external(0x0506), 0x0506, "Arabic (Windows)", Arabic, "windows-1256"},
    {external(0x0419), 0x0419, "Arabic (DOS)", Arabic, "IBM864"},

    {external(0x0208), 0x0208, "Hebrew (ISO 8859-8)", Hebrew, "ISO-8859-8"},
    {external(0x0505), 0x0505, "Hebrew (Windows)", Hebrew, "windows-1255"},
    {external(0x0417), 0x0417, "Hebrew (DOS)", Hebrew, "IBM862"},

    {external(0x0207), 0x0207, "Greek (ISO 8859-7)", Greek, "ISO-8859-7"},
    {13, 0x0503, "Greek (Windows)", Greek, "windows-1253"},
    {external(0x0405), 0x0405, "Greek (DOS)", Greek, "IBM737"},
    {external(0x0411), 0x0411, "Greek (DOS Greek 1)", Greek, "IBM851"},
    {external(0x041C), 0x041C, "Greek (DOS Greek 2)", Greek, "IBM869"},
    {external(0x0006), 0x0006, "Greek (Mac OS)", Greek, "x-mac-greek"},

    {external(0x0205), 0x0205, "Cyrillic (ISO 8859-5)", Cyrillic, "ISO-8859-5"},
    {11, 0x0502, "Cyrillic (Windows)", Cyrillic, "windows-1251"},
    {external(0x0A02), 0x0A02, "Cyrillic (KOI8-R)", Cyrillic, "KOI8-R"},
    {external(0x0413), 0x0413, "Cyrillic (DOS)", Cyrillic, "IBM855"},
    {external(0x041B), 0x041B, "Russian (DOS)", Cyrillic, "IBM866"},
    {external(0x0007), 0x0007, "Cyrillic (Mac OS)", Cyrillic, "x-mac-cyrillic"},
    {external(0x0A08), 0x0A08, "Ukrainian (KOI8-U)", Ukrainian, "KOI8-U"},

    {external(0x020B), 0x020B, "Thai (ISO 8859-11)", Thai, "ISO-8859-11"},
    {external(0x041D), 0x041D, "Thai (Windows, DOS)", Thai, "windows-874"},

    {external(0x0632), 0x0632, "Chinese (GB 18030)", ChineseSimp, "GB18030"},
    {external(0x0930), 0x0930, "Simplified Chinese (GB 2312)", ChineseSimp, "EUC-CN"},
    {external(0x0830), 0x0830, "Simplified Chinese (ISO 2022-CN)", ChineseSimp, "ISO-2022-CN"},
    {external(0x0831), 0x0831, "Simplified Chinese (ISO 2022-CN-EXT)", ChineseSimp, "ISO-2022-CN-EXT"},
    {external(0x0421), 0x0421, "Simplified Chinese (Windows, DOS)", ChineseSimp, "windows-936"},
    {external(0x0019), 0x0019, "Simplified Chinese (Mac OS)", ChineseSimp, "EUC-CN"},

    {9, 0x0202, "Central European (ISO Latin 2)", CentralEurRoman, "ISO-8859-2"},
    {external(0x0204), 0x0204, "Central European (ISO Latin 4)", CentralEurRoman, "ISO-8859-4"},
    {15, 0x0501, "Central European (Windows Latin 2)", CentralEurRoman, "windows-1250"},
    {external(0x0412), 0x0412, "Central European (DOS Latin 2)", CentralEurRoman, "IBM852"},
    {external(0x001D), 0x001D, "Central European (Mac OS)", CentralEurRoman, "x-mac-centraleurroman"},
    {external(0x020D), 0x020D, "Baltic (ISO Latin 7)", CentralEurRoman, "ISO-8859-13"},
    {external(0x0507), 0x0507, "Baltic (Windows)", CentralEurRoman, "windows-1257"},
    {external(0x0406), 0x0406, "Baltic (DOS)", CentralEurRoman, "IBM775"},

    {external(0x0508), 0x0508, "Vietnamese (Windows)", Vietnamese, "windows-1258"},

    {external(0x0209), 0x0209, "Turkish (ISO Latin 5)", Turkish, "ISO-8859-9"},
    {14, 0x0504, "Turkish (Windows Latin 5)", Turkish, "windows-1254"},
    {external(0x0414), 0x0414, "Turkish (DOS)", Turkish, "IBM857"},
    {external(0x0023), 0x0023, "Turkish (Mac OS)", Turkish, "x-mac-turkish"},
});

// Orders by script, then by core number. No two rows share a core number, so the result is fully
// determined although std::sort may reorder equal elements. Among the Japanese rows Mac OS
// (0x0001) comes first and Windows (0x0420) next, whatever their places in the table.
bool sortsBefore(const TextEncoding* a, const TextEncoding* b) {
  const bool aUnicode = a->macEncoding == Unicode, bUnicode = b->macEncoding == Unicode;
  // Unicode rows lead whatever the value of their script number; the others follow by number, from
  // Roman (0) to Ukrainian (0x98).
  if (aUnicode != bUnicode) return aUnicode;
  if (a->macEncoding != b->macEncoding) return a->macEncoding < b->macEncoding;
  return a->coreNumber < b->coreNumber;
}

// ICU's own name for the converter it opens for `name`; empty when it knows none.
std::string converterIdentity(std::string_view name) {
  if (name.empty()) return {};
  UErrorCode status = U_ZERO_ERROR;
  // A string_view need not end in a zero byte, which ICU expects of a name, hence the temporary
  // string.
  UConverter* converter = ucnv_open(std::string(name).c_str(), &status);
  if (U_FAILURE(status)) return {};
  // The name belongs to the converter, so it is copied before the converter is closed.
  std::string identity = ucnv_getName(converter, &status);
  ucnv_close(converter);
  return U_SUCCESS(status) ? identity : std::string();
}

// A linear scan that answers null when no row matches; the lookups by number, core number and name
// pass that null on to their callers.
const TextEncoding* findIf(auto predicate) {
  const auto found = std::find_if(kTable.begin(), kTable.end(), predicate);
  return found == kTable.end() ? nullptr : &*found;
}

}  // namespace

// Gives the rows in the order they are written, unlike `available`, which sorts them.
std::span<const TextEncoding> TextEncodings::all() { return kTable; }

// Built by the first call, and C++ makes other threads wait until it is complete. The pointers
// lead to the same rows that the lookups return, so entries from either can be compared by
// address.
const std::vector<const TextEncoding*>& TextEncodings::available() {
  static const std::vector<const TextEncoding*> sorted = [] {
    std::vector<const TextEncoding*> entries;
    for (const TextEncoding& entry : kTable) entries.push_back(&entry);
    std::sort(entries.begin(), entries.end(), sortsBefore);
    return entries;
  }();
  return sorted;
}

// `utf8` and the UTF-32 branch of TextConverter's `encode` use the result without a null check, so
// removing the rows they ask for would break them.
const TextEncoding* TextEncodings::withNumber(uint32_t number) {
  return findIf([number](const TextEncoding& entry) { return entry.number == number; });
}

// Expects the number without the top bit: 0x0A01 finds Shift JIS, while 0x80000A01 finds nothing
// here, being that row's `number`.
const TextEncoding* TextEncodings::withCoreNumber(uint32_t coreNumber) {
  return findIf([coreNumber](const TextEncoding& entry) { return entry.coreNumber == coreNumber; });
}

// Compares the whole display name, case included: "Unicode (UTF-8)" is found and "UTF-8" is not,
// since that is a charset name.
const TextEncoding* TextEncodings::withName(std::string_view name) {
  return findIf([name](const TextEncoding& entry) { return entry.name == name; });
}

// Both sides are reduced to ICU's own converter name, so an alias such as "utf8" finds the UTF-8
// row without being listed in the table.
const TextEncoding* TextEncodings::withCharsetName(std::string_view charsetName) {
  // One identity per row, in row order, so an index here is also an index into kTable; skipping a
  // row would shift all later answers. The first call pays for opening the table's converters,
  // later ones open only the converter asked for.
  static const std::vector<std::string> identities = [] {
    std::vector<std::string> names;
    for (const TextEncoding& entry : kTable) names.push_back(converterIdentity(entry.converterName));
    return names;
  }();
  const std::string identity = converterIdentity(charsetName);
  // A row whose converter ICU cannot open has an empty identity too, so without this return an
  // unknown charset would match the first such row.
  if (identity.empty()) return nullptr;
  // Rows that share a converter have equal identities and the first one wins: "Shift_JIS" answers
  // the row 0x0A01, not the Mac OS row 0x0001 further down.
  const auto found = std::find(identities.begin(), identities.end(), identity);
  return found == identities.end() ? nullptr : &kTable[found - identities.begin()];
}

// Asks through a locale object of its own, so the process-wide locale is neither needed nor
// changed. Only the character type category is loaded, as it is the one that decides the codeset.
const TextEncoding& TextEncodings::defaultCStringEncoding() {
  locale_t environment = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(0));
  // A locale that is not installed makes the first attempt fail; the "C" locale then supplies the
  // codeset.
  if (environment == static_cast<locale_t>(0)) environment = newlocale(LC_CTYPE_MASK, "C", static_cast<locale_t>(0));
  const TextEncoding* found = nullptr;
  if (environment != static_cast<locale_t>(0)) {
    // The codeset string may live inside the locale object, so the lookup has to finish before
    // freelocale. What it answers points into the table and stays valid afterwards.
    found = withCharsetName(nl_langinfo_l(CODESET, environment));
    freelocale(environment);
  }
  // `found` is null when neither locale could be made or when no row matches the codeset.
  return found != nullptr ? *found : utf8();
}

// Answers a reference, not a pointer, and so depends on the table having a row numbered UTF8.
const TextEncoding& TextEncodings::utf8() { return *withNumber(UTF8); }

}  // namespace qv::platform
