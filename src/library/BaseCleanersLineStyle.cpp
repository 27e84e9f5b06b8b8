// The line, style, date and other cleaners.
#include "actions/DateAction.h"
#include "actions/LineAction.h"
#include "actions/LineSortAction.h"
#include "actions/MakeHyperlinksClickable.h"
#include "actions/ParagraphRulerAction.h"
#include "actions/QVStatsAction.h"
#include "actions/RemoveDuplicateLinesAction.h"
#include "actions/RemoveAttributeAction.h"
#include "actions/Rot13Action.h"
#include "actions/SpecialAction.h"
#include "actions/StringToHexAction.h"
#include "actions/TextCheckingAction.h"
#include "library/BaseCleaners.h"
#include "library/BaseCleanersRows.h"

namespace qv {

using rows::literal;
using rows::regex;

// The line-number row at the end puts back just its first group, the text after the digits and the
// white space: "  12 foo" becomes "foo". White space must follow the digits, so "12foo" is left
// alone.
void BaseCleaners::addLineCleaners() {
  // The flag asks for reversed order, so false gives the ascending sort.
  add(LineSortAction::actionSortReversed(false), u"#LINE_SORT_ASCENDING");
  add(LineSortAction::actionSortReversed(true), u"#LINE_SORT_DESCENDING");
  add(LineAction::actionWithIdentifier(u"LINE_REVERSE"), u"#LINE_REVERSE");
  add(LineAction::actionWithIdentifier(u"LINE_RANDOMIZE"), u"#LINE_RANDOMIZE");
  add(std::make_shared<RemoveDuplicateLinesAction>(), u"#REMOVE_DUPLICATE_LINES");
  // A line that follows a blank one is not tried: the white space before the number reaches back to
  // the blank line, which was tried first with the same outcome, and trying each line of a long run
  // of blank lines would cost the square of its length.
  add(regex(uR"((?m)(?<!\n[ \t]{0,64}\n)^\s*\d+\s+(.*)$)", u"$1"), u"#REMOVE_LINENUMBERS");
}

void BaseCleaners::addStyleCleaners() {
  // The numbers are SpecialAction's own type codes, and the general and markup builders use others
  // from the same set. A code changed in that class must be changed in all these rows.
  add(SpecialAction::actionOfType(9), u"#LINESPACE_10");
  add(SpecialAction::actionOfType(10), u"#LINESPACE_15");
  add(SpecialAction::actionOfType(11), u"#LINESPACE_20");
  add(SpecialAction::actionOfType(12), u"#PARAGRAPH_SINGLESPACE");
  add(std::make_shared<ParagraphRulerAction>(TextAlignment::Left), u"#PARAGRAPH_ALIGN_LEFT");
  add(std::make_shared<ParagraphRulerAction>(TextAlignment::Right), u"#PARAGRAPH_ALIGN_RIGHT");
  add(std::make_shared<ParagraphRulerAction>(TextAlignment::Center), u"#PARAGRAPH_ALIGN_CENTER");
  add(std::make_shared<ParagraphRulerAction>(TextAlignment::Justified), u"#PARAGRAPH_ALIGN_FULL");
  add(std::make_shared<ClearTabStopsAction>(), u"#PARAGRAPH_CLEARTABSTOPS");
  // This row and the next use the same type code, so the two tokens do the same work under
  // separate names and descriptions. Change both together if they are to stay equal.
  add(SpecialAction::actionOfType(7), u"#REMOVE_STYLE_FROM_TEXT");
  add(SpecialAction::actionOfType(7), u"#MAKE_PLAIN_TEXT");
  add(std::make_shared<RemoveAttributeAction>(RemoveAttributeAction::Attribute::textColor),
      u"#REMOVE_FORECOLOR_FROM_TEXT");
  add(std::make_shared<RemoveAttributeAction>(RemoveAttributeAction::Attribute::backColor),
      u"#REMOVE_BACKCOLOR_FROM_TEXT");
  // One class serves both directions: false takes the links out and true makes them, so swapping
  // the flags would swap the two cleaners.
  add(std::make_shared<MakeHyperlinksClickable>(false), u"#REMOVE_HYPERLINKING_FROM_TEXT");
  add(std::make_shared<MakeHyperlinksClickable>(true), u"#URL_MAKECLICKABLE");
}

void BaseCleaners::addDateCleaners() {
  // The four rows count up from the short form, 1, to the full form, 4, and differ in nothing
  // else.
  add(std::make_shared<DateAction>(DateAction::withFormat(1)), u"#NORMALIZE_DATE_SHORTFORM");
  add(std::make_shared<DateAction>(DateAction::withFormat(2)), u"#NORMALIZE_DATE_MEDIUMFORM");
  add(std::make_shared<DateAction>(DateAction::withFormat(3)), u"#NORMALIZE_DATE_LONGFORM");
  add(std::make_shared<DateAction>(DateAction::withFormat(4)), u"#NORMALIZE_DATE_FULLFORM");
  // The three templates hold the same fields in a different order, so 5 March 2024 reads
  // 03-05-2024, 05-03-2024 or 2024-03-05. Upper-case MM is the month; in the usual date patterns
  // lower-case mm means minutes.
  add(std::make_shared<DateAction>(DateAction::withTemplate(u"MM-dd-yyyy")), u"#DATEFORMAT_US");
  add(std::make_shared<DateAction>(DateAction::withTemplate(u"dd-MM-yyyy")), u"#DATEFORMAT_UK");
  add(std::make_shared<DateAction>(DateAction::withTemplate(u"yyyy-MM-dd")), u"#DATEFORMAT_YEARFIRST");
  add(std::make_shared<DateNowAction>(), u"#DATENOW");
}

void BaseCleaners::addMiscCleaners() {
  // ROT13 moves each letter by 13 of 26 places, so it is its own inverse and needs no decoding
  // entry: "hello" becomes "uryyb", and a second run brings "hello" back.
  add(std::make_shared<Rot13Action>(), u"#ENCRYPT_WITH_ROT13");
  add(std::make_shared<StringToHexAction>(), u"#STRING_TO_HEX");
  add(std::make_shared<HexToStringAction>(), u"#HEX_TO_STRING");
  // A plain-text replacement that adds no spaces: "a@b" becomes "a(AT)b".
  add(literal(u"@", u"(AT)"), u"#REPLACE_AT_SIGN");
  add(std::make_shared<QVStatsAction>(), u"#NOTIFY_STATS");
  add(std::make_shared<QVStatsRemoveAction>(), u"#NOTIFY_STATS_REMOVE");
  add(TextCheckingAction::fixJammedWordsAction(), u"#FIX_JAMMED_WORDS");
}

}  // namespace qv
