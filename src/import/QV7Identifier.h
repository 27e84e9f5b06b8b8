// The action identifiers of format-7 cleaners, exact strings compared case-sensitively. All but
// the last two carry the prefix "quorvane."; ".if." and ".loop." are fragments that no atom uses.
#pragma once

#include "platform/String.h"

namespace qv::QV7Identifier {

// Includes the dot, so removing it turns "quorvane.find" into "find" with no leading separator.
inline constexpr StringView prefix = u"quorvane.";

inline constexpr StringView applyCleaner = u"quorvane.applycleaner";
// Renamed by convertListActions to the current apply-cleaner action, without touching its
// parameters.
inline constexpr StringView applyCleanerStatic = u"quorvane.applycleaner.static";
inline constexpr StringView find = u"quorvane.find";
inline constexpr StringView findRepeating = u"quorvane.find.repeating";
// Also the beginning of the next two identifiers, so these three must be told apart by
// whole-string comparison, never by prefix.
inline constexpr StringView findMultiple = u"quorvane.find.multiple";
inline constexpr StringView findMultipleAssignLinks = u"quorvane.find.multiple.assignlinks";
inline constexpr StringView findMultipleTemplate = u"quorvane.find.multiple.template";
inline constexpr StringView textWrap = u"quorvane.text.wrap";
inline constexpr StringView textQuote = u"quorvane.text.quote";
inline constexpr StringView textInsert = u"quorvane.text.insert";
inline constexpr StringView textTag = u"quorvane.text.tag";
inline constexpr StringView textExtract = u"quorvane.text.extract";
inline constexpr StringView textTitleCase = u"quorvane.text.titlecase";
inline constexpr StringView textDelete = u"quorvane.text.delete";
// This and the next two merge into one substring action, after which only the command number
// distinguishes them.
inline constexpr StringView textLeftChars = u"quorvane.text.leftchars";
inline constexpr StringView textRightChars = u"quorvane.text.rightchars";
inline constexpr StringView textMidChars = u"quorvane.text.midchars";
inline constexpr StringView textHyperlinks2Text = u"quorvane.text.hyperlinks2text";
inline constexpr StringView lineSort = u"quorvane.line.sort";
inline constexpr StringView linePrefixAdd = u"quorvane.line.prefix.add";
inline constexpr StringView linePrefixRemove = u"quorvane.line.prefix.remove";
inline constexpr StringView lineSuffixAdd = u"quorvane.line.suffix.add";
inline constexpr StringView lineSuffixRemove = u"quorvane.line.suffix.remove";
// Together with ifMatchFont, the only action whose plain, bold and italic flags are folded into a
// typeface number; the exact-font action is not included.
inline constexpr StringView styleTextFont = u"quorvane.style.text.font";
inline constexpr StringView styleTextExactFont = u"quorvane.style.text.exactfont";
inline constexpr StringView styleTextAdjustSize = u"quorvane.style.text.adjustsize";
inline constexpr StringView styleTextColor = u"quorvane.style.text.color";
inline constexpr StringView styleTextUnderline = u"quorvane.style.text.underline";
inline constexpr StringView styleTextStrikethru = u"quorvane.style.text.strikethru";
inline constexpr StringView styleTextSuperscript = u"quorvane.style.text.superscript";
inline constexpr StringView styleAttributeRemove = u"quorvane.style.attribute.remove";
inline constexpr StringView styleBackColor = u"quorvane.style.backcolor";
inline constexpr StringView runWorkflow = u"quorvane.run.workflow";
inline constexpr StringView runGosub = u"quorvane.run.gosub";
// This and the next two open a block that remains a container after conversion.
inline constexpr StringView ifMatchText = u"quorvane.if.match.text";
inline constexpr StringView ifMatchFont = u"quorvane.if.match.font";
inline constexpr StringView ifMatchAttribute = u"quorvane.if.match.attribute";
// Begins with the whole of ifMatchText but behaves differently: its block still consumes an
// if-end, yet produces no closing atom.
inline constexpr StringView ifMatchTextLine = u"quorvane.if.match.text.line";
// Steers appendSubroutine only and is never converted into an atom itself.
inline constexpr StringView ifEnd = u"quorvane.if.end";
// convertResultModifiers spells these three as literals without the prefix, because it runs after
// the prefix is gone. A change of text has to be made in both places.
inline constexpr StringView modifyResultsInvert = u"quorvane.modify.results.invert";
inline constexpr StringView modifyResultsLimit = u"quorvane.modify.results.limit";
inline constexpr StringView modifyResultsSkip = u"quorvane.modify.results.skip";
inline constexpr StringView ifFragment = u".if.";
inline constexpr StringView loopFragment = u".loop.";

}  // namespace qv::QV7Identifier
