/*
 * Performing the macro in sequence changes nothing; its sub-actions wait for performMacroAction.
 */
#include "engine/DefineMacroAction.h"

namespace qv {

void DefineMacroAction::performAction(AttributedString&) {}

}  // namespace qv
