/*
 * Translates between the find settings and what the controls show. A single table pairs pop-up
 * tags with granularity codes and is read in both directions, by findType and changeFindType,
 * while a regular expression bypasses it through its own flag. The option bits and the title are
 * computed afresh from the flags on each call.
 */
#include "editor/find/QVTextFindOptions.h"

#include "engine/FindReplaceHandler.h"
#include "engine/RegexFindReplaceHandler.h"
#include "platform/StringTable.h"

namespace qv::editor {

namespace {

struct TypeRow {
  int tag;
  int64_t granularity;
};

// Needed because tags and codes are numbered differently: "Ends With" is tag 2 but code 3, and
// "Matches Word" is tag 3 but code 2.
constexpr TypeRow literalTypes[] = {
    {FindTypeTag::Contains, Granularity::Contains},       {FindTypeTag::BeginsWith, Granularity::BeginsWith},
    {FindTypeTag::EndsWith, Granularity::EndsWith},       {FindTypeTag::MatchesWord, Granularity::MatchesWord},
    {FindTypeTag::WholeWords, Granularity::MultiWord},
};

}  // namespace

int QVTextFindOptions::findType() const {
  if (regularExpression) return FindTypeTag::RegularExpression;
  for (const TypeRow& row : literalTypes)
    if (row.granularity == granularity) return row.tag;
  return FindTypeTag::Contains;
}

void QVTextFindOptions::changeFindType(int tag) {
  if (tag == FindTypeTag::RegularExpression) {
    // Granularity applies to literal text only; resetting it keeps an old choice from making two
    // otherwise equal regex settings compare unequal.
    granularity = Granularity::Contains;
    regularExpression = true;
    return;
  }
  regularExpression = false;
  for (const TypeRow& row : literalTypes)
    if (row.tag == tag) granularity = row.granularity;
}

// Each option has a bit of its own, so adding works like OR: "s" and "m" on give 8 + 16 = 24.
uint64_t QVTextFindOptions::regexOptionBits() const {
  uint64_t bits = 0;
  if (dotMatchesAll) bits += RegexFindReplaceHandler::DotMatchesLineSeparators;
  if (matchLines) bits += RegexFindReplaceHandler::AnchorsMatchLines;
  if (unicodeWords) bits += RegexFindReplaceHandler::UseUnicodeWordBoundaries;
  if (allowComments) bits += RegexFindReplaceHandler::AllowCommentsAndWhitespace;
  return bits;
}

String QVTextFindOptions::optionsTitle() const {
  String title = platform::localizedString(u"Options: ");
  if (!regularExpression) return title + granularityToString(granularity);
  String letters;
  // The order here is the order in the title: matchLines and allowComments on give "m,x".
  const std::pair<bool, char16_t> options[] = {
      {matchLines, u'm'}, {dotMatchesAll, u's'}, {unicodeWords, u'w'}, {allowComments, u'x'}};
  for (const auto& [on, letter] : options) {
    if (!on) continue;
    if (!letters.empty()) letters += u',';
    letters += letter;
  }
  return title + (letters.empty() ? platform::localizedString(u"none") : letters);
}

String granularityToString(int64_t granularity) {
  switch (granularity) {
    case Granularity::Contains: return platform::localizedString(u"Contains");
    case Granularity::BeginsWith: return platform::localizedString(u"Begins With");
    case Granularity::MatchesWord: return platform::localizedString(u"Matches Word");
    case Granularity::EndsWith: return platform::localizedString(u"Ends With");
    default: return platform::localizedString(u"Options");
  }
}

}  // namespace qv::editor
