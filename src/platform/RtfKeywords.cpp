/*
 * Holds the lookups between RTF spellings, Keyword values and underline style numbers. Names are
 * resolved through a hash map generated from the same macro list as the enum, so the two cannot
 * drift apart. Underline words go through one ordered table that is searched in both directions:
 * by word to get a style, and by style to get a word.
 */
#include "platform/RtfKeywords.h"

#include <unordered_map>

namespace qv::platform::rtf {
namespace {

// The platform's underline style numbers: a line style, a pattern and the by-word flag.
constexpr int64_t kSingle = 0x01;
constexpr int64_t kThick = 0x02;
// Includes the bit of kSingle, so line styles must be compared as the whole low byte and not
// tested bit by bit.
constexpr int64_t kDouble = 0x09;
constexpr int64_t kDot = 0x100;
constexpr int64_t kDash = 0x200;
constexpr int64_t kDashDot = 0x300;
constexpr int64_t kDashDotDot = 0x400;
constexpr int64_t kByWord = 0x8000;

// Ties a word to its spelling and style. Several words may share a style, so going from word to
// style and back can give a different word: ulwave has style 1, which is written as ul.
struct UnderlineWord {
  Keyword word;
  std::string_view name;
  int64_t style;
};

// The first word of a style is the one the writer uses.
constexpr UnderlineWord kUnderlineWords[] = {
    {Keyword::ul, "ul", kSingle},
    {Keyword::uld, "uld", kSingle | kDot},
    {Keyword::uldash, "uldash", kSingle | kDash},
    {Keyword::uldashd, "uldashd", kSingle | kDashDot},
    {Keyword::uldashdd, "uldashdd", kSingle | kDashDotDot},
    {Keyword::uldb, "uldb", kDouble},
    {Keyword::ulth, "ulth", kThick},
    {Keyword::ulthd, "ulthd", kThick | kDot},
    {Keyword::ulthdash, "ulthdash", kThick | kDash},
    {Keyword::ulthdashd, "ulthdashd", kThick | kDashDot},
    {Keyword::ulthdashdd, "ulthdashdd", kThick | kDashDotDot},
    {Keyword::ulw, "ulw", kSingle | kByWord},
    {Keyword::ulwave, "ulwave", kSingle},
    {Keyword::ulhwave, "ulhwave", kThick},
    {Keyword::ululdbwave, "ululdbwave", kDouble},
    {Keyword::ulldash, "ulldash", kSingle | kDash},
    {Keyword::ulthldash, "ulthldash", kThick | kDash},
};

}  // namespace

Keyword keywordNamed(std::string_view name) {
  // Built once, on the first call. The keys are views of string literals, which live as long as
  // the program, so they cannot dangle.
  static const std::unordered_map<std::string_view, Keyword> words = {
#define QV_RTF_KEYWORD_ENTRY(id, spelling) {spelling, Keyword::id},
      QV_RTF_KEYWORDS(QV_RTF_KEYWORD_ENTRY)
#undef QV_RTF_KEYWORD_ENTRY
  };
  auto found = words.find(name);
  return found == words.end() ? Keyword::unknown : found->second;
}

// Words in the first group have their own case in destinationOf; those after the inner comment
// have none there and so fall to its default, which skips the group. A word missing from this list
// is not reported as a destination, even if destinationOf has a case for it.
bool isDestination(Keyword word) {
  switch (word) {
    case Keyword::fonttbl: case Keyword::colortbl: case Keyword::expandedcolortbl: case Keyword::info:
    case Keyword::title: case Keyword::subject: case Keyword::author: case Keyword::company:
    case Keyword::copyright: case Keyword::doccomm: case Keyword::keywords: case Keyword::field:
    case Keyword::fldinst: case Keyword::fldrslt: case Keyword::pict: case Keyword::shppict:
    case Keyword::NeXTGraphic: case Keyword::background: case Keyword::shp: case Keyword::shpinst:
    case Keyword::sp: case Keyword::sn: case Keyword::sv:
    // left out
    case Keyword::stylesheet: case Keyword::header: case Keyword::headerl: case Keyword::headerr:
    case Keyword::headerf: case Keyword::footer: case Keyword::footerl: case Keyword::footerr:
    case Keyword::footerf: case Keyword::footnote: case Keyword::nonshppict: case Keyword::object:
    case Keyword::listtable: case Keyword::listoverridetable: case Keyword::revtbl: case Keyword::rsidtbl:
    case Keyword::generator: case Keyword::xmlnstbl: case Keyword::themedata: case Keyword::colorschememapping:
    case Keyword::datastore: case Keyword::latentstyles: case Keyword::operator_: case Keyword::manager:
    case Keyword::category: case Keyword::comment: case Keyword::creatim: case Keyword::revtim:
    case Keyword::printim: case Keyword::buptim: case Keyword::hlinkbase: case Keyword::picprop:
    case Keyword::bkmkstart: case Keyword::bkmkend: case Keyword::xe: case Keyword::tc: case Keyword::txe:
    case Keyword::annotation: case Keyword::atnid: case Keyword::atnauthor: case Keyword::filetbl:
    case Keyword::mmathPr: case Keyword::docvar:
      return true;
    default:
      return false;
  }
}

// A linear search is enough for this short table; nullopt also serves as the test that a word is
// no underline word.
std::optional<int64_t> underlineStyle(Keyword word) {
  for (const UnderlineWord& entry : kUnderlineWords) {
    if (entry.word == word) return entry.style;
  }
  return std::nullopt;
}

std::string_view underlineWord(int64_t style) {
  if (style == 0) return {};
  // An exact match comes first, and table order settles ties: 0x201 gives uldash, not ulldash,
  // because uldash is listed earlier.
  for (const UnderlineWord& entry : kUnderlineWords) {
    if (entry.style == style) return entry.name;
  }
  // The nearest: the line style and pattern without the by-word flag, then the line style alone.
  for (int64_t nearer : {style & ~kByWord, style & 0xFF}) {
    // For 0x8009 the first pass drops the by-word flag and finds 0x09, uldb. For 0x109 the first
    // pass finds nothing, and the second keeps only the low byte, again giving uldb.
    for (const UnderlineWord& entry : kUnderlineWords) {
      if (entry.style == nearer) return entry.name;
    }
  }
  // Reached when the low byte is no known line style, as with a bare pattern such as 0x100, so a
  // non-zero style still gets an underline.
  return "ul";
}

}  // namespace qv::platform::rtf
