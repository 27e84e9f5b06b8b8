/*
 * Deletes every match of one line-anchored pattern, in which \x{20} is the space.
 */
#include "actions/RemoveForwardingMarksAction.h"

#include "engine/RegexAction.h"

namespace qv {

void RemoveForwardingMarksAction::performAction(AttributedString& text) {
  RegexAction::actionWithRegexLines(uR"(^[>\t\x{20}]+)", u"")->performAction(text);
}

}  // namespace qv
