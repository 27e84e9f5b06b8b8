/*
 * Answers each question about an identifier by comparing it with the header's constants, keeping
 * no state. Broader predicates build on narrower ones, so an identifier added to the conditionals
 * or top-level items also becomes a container, and a new top-level item stops being draggable and
 * selectable.
 */
#include "engine/QV9Identifier.h"

#include <algorithm>
#include <initializer_list>

namespace qv::QV9Identifier {

namespace {

bool isOneOf(StringView identifier, std::initializer_list<StringView> set) {
  return std::find(set.begin(), set.end(), identifier) != set.end();
}

}  // namespace

bool isContainer(StringView identifier) {
  return isTopLevelItem(identifier) || isConditional(identifier) ||
         isOneOf(identifier, {runtimeMacroList, runtimeMacro, runtimeGroup, runtimeRepeat,
                              runtimeProcessList});
}

bool isConditional(StringView identifier) {
  return isOneOf(identifier, {ifMatchText, ifMatchFont, ifMatchAttribute, ifMatchTextProcessLines});
}

// "if.end" answers false here; it does not count as a container's end.
bool marksContainerEnd(StringView identifier) { return identifier == endlist; }

bool isCleanerDataContainer(StringView identifier) { return identifier == cleanerData; }

bool isActionsListContainer(StringView identifier) { return identifier == cleanerActions; }

// "cleaner.subroutines" answers false, although it is a top-level container too.
bool isSubroutineListContainer(StringView identifier) { return identifier == runtimeMacroList; }

bool isDefineMacro(StringView identifier) { return identifier == runtimeMacro; }

bool containsUUID(StringView identifier) {
  // This set differs from the containers: "runtime.repeat" is a container but is absent, while
  // "runtime.definevar" is listed but holds no children.
  return isOneOf(identifier, {runtimeMacro, runtimeGroup, runtimeDefineList, runtimeDefineVar});
}

bool isTopLevelItem(StringView identifier) {
  return isOneOf(identifier, {cleanerData, cleanerSubroutines, cleanerActions});
}

bool isSpecialContainer(StringView identifier) { return isTopLevelItem(identifier); }

bool isDraggable(StringView identifier) {
  // Works by exclusion, so even "endlist" answers true.
  return !isTopLevelItem(identifier) && identifier != runtimeMacroList;
}

bool isSelectable(StringView identifier) { return isDraggable(identifier); }

bool allowsDisabledState(StringView identifier) { return !isUserNote(identifier); }

bool allowsEmbeddedReturns(StringView identifier) { return isUserNote(identifier); }

bool usesExternalLists(StringView identifier) {
  return isOneOf(identifier, {findBatch, findAssignLinks});
}

bool isUserNote(StringView identifier) { return identifier == runtimeUserNote; }

}  // namespace qv::QV9Identifier
