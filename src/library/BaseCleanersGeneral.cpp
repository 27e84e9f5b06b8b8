// The general cleaners, with the case and transform cleaners in the middle of them.
#include "actions/CaseAction.h"
#include "actions/CustomQuotesAction.h"
#include "actions/LigatureAction.h"
#include "actions/ExtractHyperlinks.h"
#include "actions/MakeParagraphsAction.h"
#include "actions/RemoveForwardingMarksAction.h"
#include "actions/RemoveMimeEncodingAction.h"
#include "actions/ScrubAction.h"
#include "actions/SpecialAction.h"
#include "actions/TitleCaseAction.h"
#include "actions/TransformTextAction.h"
#include "actions/WrapAction.h"
#include "helpers/QVDevelopSettings.h"
#include "library/BaseCleaners.h"
#include "library/BaseCleanersRows.h"

namespace qv {

using rows::literal;
using rows::regex;
using rows::regexLines;
using rows::run;
using rows::sequence;

// Row order here is the order in which the library lists the cleaners. A row built with run may
// name a token that is added further down, because the name is looked up when the cleaner runs,
// not while the table is built.
void BaseCleaners::addGeneralCleaners() {
  add(std::make_shared<ScrubAction>(), u"#SCRUB");
  add(std::make_shared<MyScrubAction>(), u"#MYSCRUB");
  // The first step leaves single spaces, and the second removes one left at the very start: "  a
  // b" becomes " a b", then "a b". Since "^" matches at the start of the text and not at each
  // line, a later line keeps its one leading space.
  add(sequence({run(u"#REMOVE_EXTRA_SPACES_ORIG"), regex(uR"(^ {1,})", u"")}), u"#REMOVE_EXTRA_SPACES");
  // No-break spaces become plain ones first, so the mark remover does not meet them.
  add(sequence({regex(uR"(\x{a0})", u" "), std::make_shared<RemoveForwardingMarksAction>()}),
      u"#REMOVE_FORWARDING_CHARS");
  add(std::make_shared<RemoveMimeEncodingAction>(), u"#CONVERT_MIME");
  add(MakeParagraphsAction::action(), u"#MAKE_PARAGRAPHS");
  add(regex(uR"(\t)", u""), u"#REMOVE_ALL_TABS");
  add(regex(uR"( )", u""), u"#REMOVE_ALL_SPACES");
  // Line breaks count as white space too, so "a b\nc" ends up as "abc" on one line.
  add(regex(uR"(\s)", u""), u"#REMOVE_ALL_WHITESPACE");
  // U+0000-U+0008, U+000B and U+000E-U+001F only: a "|" inside the class would delete vertical bars.
  add(regex(uR"([\x{00}-\x{08}\x{0B}\x{0E}-\x{1F}]{1}?)", u""), u"#REMOVE_CONTROL_CHARS");
  add(run(u"#MULTIPLE_CR_TO_2CR"), u"#REMOVE_EXTRA_RETURNS");

  addCaseCleaners();
  addTransformCleaners();

  // Bullet characters only; the yen sign and Thai letters are text, not bullets.
  add(regex(uR"([\x{2022}\x{2023}\x{2043}\x{204C}\x{204D}\x{25E6}])", uR"(\x{2d})"), u"#CONVERT_BULLETS");
  add(CustomQuotesAction::straightenAction(), u"#STRAIGHTEN_QUOTES");
  add(CustomQuotesAction::standardTextAction(), u"#SMARTEN_QUOTES");
  // Each tab becomes four spaces whatever its column, so text aligned with tabs may lose its
  // alignment.
  add(literal(u"\t", u"    "), u"#EXPAND_TABS");
  add(WrapAction::actionWrapText(), u"#REWRAP_TEXT");
  add(WrapAction::actionQuoteText(), u"#QUOTE_TEXT");
  add(WrapAction::actionWrapTextAt(50), u"#WRAP_AT_50");
  add(WrapAction::actionWrapTextAt(60), u"#WRAP_AT_60");
  add(WrapAction::actionWrapTextAt(70), u"#WRAP_AT_70");
  add(WrapAction::actionQuoteTextAtLevel(1), u"#QUOTE_L1");
  add(WrapAction::actionQuoteTextAtLevel(2), u"#QUOTE_L2");
  add(WrapAction::actionQuoteTextAtLevel(3), u"#QUOTE_L3");
  add(WrapAction::actionQuoteTextAtLevel(4), u"#QUOTE_L4");
  add(WrapAction::actionQuoteTextAtLevel(99), u"#QUOTE_BASED_FIRST_LINE");
  add(WrapAction::actionIncreaseQuote(), u"#INCREASE_QUOTE_LEVEL");
  add(std::make_shared<ICUTransformAction>(ICUTransformAction::TransformType::netFriendlyText), u"#NETTEXT");
  add(SpecialAction::actionOfType(0), u"#REMOVE_HIASCII");
  // Breaks are doubled one by one, so an existing blank line grows as well: "a\n\nb" gets four
  // breaks.
  add(literal(u"\n", u"\n\n"), u"#1CR_TO_2CR");
  add(literal(u"\n", u" "), u"#1CR_TO_SPACE");
  add(regex(uR"(\n{2,})", u"\n"), u"#STRIP_GT_1CR");
  add(regex(uR"( {2,})", u" "), u"#STRIP_GT_1SPACE");
  add(regex(uR"(\t{2,})", u"\t"), u"#STRIP_GT_1TAB");
  // A run that is long enough shrinks to one break, not to two: "a\n\n\nb" becomes "a\nb", while
  // "a\n\nb" stays as it is. The space and tab rows around it work the same way with their own
  // minimum.
  add(regex(uR"(\n{3,})", u"\n"), u"#STRIP_GT_2CR");
  add(regex(uR"( {3,})", u" "), u"#STRIP_GT_2SPACE");
  add(regex(uR"(\t{3,})", u"\t"), u"#STRIP_GT_2TAB");
  add(regex(uR"(\n{4,})", u"\n"), u"#STRIP_GT_3CR");
  add(regex(uR"( {4,})", u" "), u"#STRIP_GT_3SPACE");
  add(regex(uR"(\t{4,})", u"\t"), u"#STRIP_GT_3TAB");
  add(run(u"#REMOVE_FORWARDING_CHARS"), u"#STRIP_QUOTING_CHARS");
  // Breaks at the start of the text are deleted first; otherwise the second step would leave one
  // there. "\n\na\n\n\nb" becomes "a\n\n\nb", then "a\nb".
  add(sequence({regex(uR"(^\n{1,})", u""), regex(uR"(\n{2,})", uR"(\n)")}), u"#MULTIPLE_CR_TO_1CR");
  // Here runs of three or more shrink to two, which keeps one blank line between paragraphs.
  // #REMOVE_EXTRA_RETURNS runs this entry, so a change here changes both.
  add(sequence({regex(uR"(^\n{1,})", u""), regex(uR"(\n{3,})", uR"(\n\n)")}), u"#MULTIPLE_CR_TO_2CR");
  add(regex(uR"(\x{2026})", u"..."), u"#ELLIPSIS_TO_3PERIODS");
  add(regex(uR"(\x{2014})", u"--"), u"#EM_DASH_TO_2HYPHENS");
  // Spaces already beside the dash are kept, so a dash with a space on each side ends up with two
  // on each side.
  add(regex(uR"(\x{2013})", u" - "), u"#EN_DASH_TO_SPACE_DASH_SPACE");
  // Matching goes from left to right without overlap, so four periods become an ellipsis followed
  // by one period.
  add(regex(uR"(\.\.\.)", uR"(\x{2026})"), u"#3PERIODS_TO_ELLIPSIS");
  add(regex(uR"(--)", uR"(\x{2014})"), u"#2HYPHENS_TO_EM_DASH");
  // The spaces belong to the match and vanish with it, so the words close up around the dash.
  add(regex(uR"( - )", uR"(\x{2013})"), u"#SPACE_DASH_SPACE_TO_EN_DASH");
  add(std::make_shared<LigatureAction>(LigatureOption::on), u"#ENABLE_LIGATURES");
  add(std::make_shared<LigatureAction>(LigatureOption::off), u"#DISABLE_LIGATURES");
  add(SpecialAction::actionOfType(1), u"#REMOVE_FORWARDED_TEXT");
  add(SpecialAction::actionOfType(4), u"#LINE_ENDING_LF");
  add(SpecialAction::actionOfType(5), u"#LINE_ENDING_CR");
  add(SpecialAction::actionOfType(6), u"#LINE_ENDING_CRLF");
  // Needs the line-wise form, since plain regex would trim the first line and no other. The
  // pattern holds a space, so tabs at the start of a line stay.
  add(regexLines(uR"(^ +)", u""), u"#TRIM_BEGINNING_OF_LINES");
  add(regexLines(uR"( +$)", u""), u"#TRIM_END_OF_LINES");
  add(sequence({regexLines(uR"(^ +)", u""), regexLines(uR"( +$)", u"")}), u"#TRIM_LINES");
  add(regex(uR"(\x{a0})", u" "), u"#CONVERT_NON_BREAKING_SPACES");
  add(std::make_shared<ExtractHyperlinks>(false), u"#URL_EXTRACT_BY_REPLACING");
  add(std::make_shared<ExtractHyperlinks>(true), u"#URL_EXTRACT_BY_APPENDING");
  // The setting is read while the table is built. When it is off the token has no entry, and a
  // lookup of it gives nullptr.
  if (QVDevelopSettings::showBetaActions()) add(SpecialAction::actionOfType(14), u"#MIXED_APPLESCRIPT");
  // The order of the steps matters. No-break spaces become plain first so that they join the runs,
  // and runs shrink to one space before the last step, which takes a single space before a break.
  // "a   \nb" becomes "a \nb", then "a\nb"; a space at the very end of the text has no break after
  // it and stays.
  add(sequence({regex(uR"(\x{a0})", u" "), regex(uR"( {2,})", u" "), regex(uR"( \n)", uR"(\n)")}),
      u"#REMOVE_EXTRA_SPACES_ORIG");
  add(std::make_shared<BaseAction>(), u"#NOTHING");
}

void BaseCleaners::addCaseCleaners() {
  using Type = CaseAction::ActionType;
  // CaseAction takes its kind as a plain integer, hence the cast from the enum.
  auto caseAction = [](Type type) { return std::make_shared<CaseAction>(static_cast<int64_t>(type)); };
  add(caseAction(Type::uppercase), u"#UPPERCASE");
  add(caseAction(Type::lowercase), u"#LOWERCASE");
  add(caseAction(Type::capitalizeSentences), u"#CAPITALIZE_SENTENCES");
  add(caseAction(Type::capitalizeSentencesAlt), u"#CAPITALIZE_SENTENCES_ALT");
  add(std::make_shared<TitleCaseAction>(), u"#TITLE_CASE1");
  add(caseAction(Type::capitalizeWords), u"#CAPITALIZE_WORDS");
  add(caseAction(Type::capitalizeCommonTechNames), u"#CAPITALIZE_COMMON_TECH_NAMES");
  add(caseAction(Type::capitalizeLines), u"#CAPITALIZE_LINES");
  add(caseAction(Type::macosNameFix), u"#MACOS_NAME_FIX");
}

void BaseCleaners::addTransformCleaners() {
  add(TransformTextAction::reverseCharactersAction(), u"#REVERSE_CHARACTERS");
  add(TransformTextAction::reverseWordOrderAction(), u"#REVERSE_WORDORDER");
  add(TransformTextAction::reverseCharsInEachWordAction(), u"#REVERSE_CHARS_INEACHWORD");
  add(TransformTextAction::stripDiacriticsAction(), u"#STRIP_DIACRITICS");
  add(TransformTextAction::makeUnicodeNamesAction(), u"#MAKE_UNICODENAMES");
  add(TransformTextAction::ICUTransformAction(u"Latin-ASCII"), u"#CONVERT_TO_ASCII");
}

}  // namespace qv
