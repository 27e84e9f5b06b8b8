// The action identifiers: the string that names the kind of every action atom, and the predicates
// that classify an atom by it.
//
// Identifiers are compared by exact, case-sensitive string equality. An atom may carry any other
// string as its identifier (an unknown or future kind); such a string satisfies only the negated
// predicates (`isDraggable`, `isSelectable`, `allowsDisabledState`).
#pragma once

#include "platform/String.h"

namespace qv::QV9Identifier {

inline constexpr StringView missingDefinition = u"missing.definition";
inline constexpr StringView cleanerRoot = u"cleaner.root";
inline constexpr StringView cleanerData = u"cleaner.data";
inline constexpr StringView cleanerSeparator = u"cleaner.separator";
inline constexpr StringView cleanerSubroutines = u"cleaner.subroutines";
// The root of every cleaner's actions.
inline constexpr StringView cleanerActions = u"cleaner.actions";
inline constexpr StringView applyCleaner = u"applycleaner";
inline constexpr StringView applyCleanerStatic = u"applycleaner.static";
inline constexpr StringView find = u"find";
inline constexpr StringView findRegex = u"find.regex";
inline constexpr StringView findAssignLinks = u"find.assignlinks";
inline constexpr StringView findDelete = u"find.delete";
inline constexpr StringView textWrap = u"text.wrap";
inline constexpr StringView textQuote = u"text.quote";
inline constexpr StringView textInsert = u"text.insert";
inline constexpr StringView textTag = u"text.tag";
inline constexpr StringView textExtract = u"text.extract";
inline constexpr StringView textTitleCase = u"text.titlecase";
inline constexpr StringView textDelete = u"text.delete";
inline constexpr StringView textClipAction = u"text.clipaction";
inline constexpr StringView textCopyToClip = u"text.copytoclip";
inline constexpr StringView textPerformService = u"text.performservice";
inline constexpr StringView textSubstring = u"text.substring";
inline constexpr StringView textHyperlinks2Text = u"text.hyperlinks2text";
inline constexpr StringView lineSort = u"line.sort";
inline constexpr StringView lineAddTo = u"line.addto";
inline constexpr StringView lineRemoveFrom = u"line.removefrom";
inline constexpr StringView styleTextFont = u"style.text.font";
inline constexpr StringView styleTextExactFont = u"style.text.exactfont";
inline constexpr StringView styleTextAdjustSize = u"style.text.adjustsize";
inline constexpr StringView styleTextColor = u"style.text.color";
inline constexpr StringView styleTextBackColor = u"style.text.backcolor";
inline constexpr StringView styleTextUnderline = u"style.text.underline";
inline constexpr StringView styleTextStrikethru = u"style.text.strikethru";
inline constexpr StringView styleTextSuperscript = u"style.text.superscript";
inline constexpr StringView styleAttributeRemove = u"style.attribute.remove";
inline constexpr StringView runtimeWorkflow = u"runtime.workflow";
inline constexpr StringView runtimeJavascript = u"runtime.javascript";
inline constexpr StringView runtimeApplyMacro = u"runtime.applymacro";
inline constexpr StringView runtimeMacro = u"runtime.macro";
inline constexpr StringView runtimeGroup = u"runtime.group";
inline constexpr StringView runtimeRepeat = u"runtime.repeat";
inline constexpr StringView runtimeUserNote = u"runtime.usernote";
inline constexpr StringView runtimeAskUser = u"runtime.askuser";
inline constexpr StringView runtimeDefineVar = u"runtime.definevar";
inline constexpr StringView runtimeDefineList = u"runtime.definelist";
inline constexpr StringView runtimeProcessList = u"runtime.processlist";
inline constexpr StringView runtimeShellScript = u"runtime.shellscript";
inline constexpr StringView ifMatchText = u"if.match.text";
inline constexpr StringView ifMatchFont = u"if.match.font";
inline constexpr StringView ifMatchAttribute = u"if.match.attribute";
inline constexpr StringView ifMatchTextProcessLines = u"if.match.text.processlines";
inline constexpr StringView ifEnd = u"if.end";
// Closes a container in the flat atom list.
inline constexpr StringView endlist = u"endlist";
// The container of a cleaner's macro definitions.
inline constexpr StringView runtimeMacroList = u"runtime.macrolist";
inline constexpr StringView findBatch = u"find.batch";

// Opens a container that holds children: the three top-level lists, the macro list, macros,
// groups, repeats, list processing and the four conditionals.
bool isContainer(StringView identifier);
// The four "if.match..." conditionals.
bool isConditional(StringView identifier);
// "endlist".
bool marksContainerEnd(StringView identifier);
// "cleaner.data".
bool isCleanerDataContainer(StringView identifier);
// "cleaner.actions".
bool isActionsListContainer(StringView identifier);
// "runtime.macrolist".
bool isSubroutineListContainer(StringView identifier);
// "runtime.macro".
bool isDefineMacro(StringView identifier);
// Macros, groups, list and variable definitions: their identity is the string parameter "uuid".
bool containsUUID(StringView identifier);
// "cleaner.data", "cleaner.subroutines", "cleaner.actions"; `isSpecialContainer` answers the same.
bool isTopLevelItem(StringView identifier);
bool isSpecialContainer(StringView identifier);
// Everything but the three top-level lists and "runtime.macrolist"; `isSelectable` answers the same.
bool isDraggable(StringView identifier);
bool isSelectable(StringView identifier);
// Everything but the user note.
bool allowsDisabledState(StringView identifier);
// The user note, whose text may hold line breaks.
bool allowsEmbeddedReturns(StringView identifier);
// "find.batch" and "find.assignlinks", which read a data list of the cleaner.
bool usesExternalLists(StringView identifier);
// "runtime.usernote".
bool isUserNote(StringView identifier);

}  // namespace qv::QV9Identifier
