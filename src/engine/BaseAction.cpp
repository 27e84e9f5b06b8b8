/*
 * Gives the root action a body that leaves the text untouched.
 */
#include "engine/BaseAction.h"

namespace qv {

void BaseAction::performAction(AttributedString&) {}

}  // namespace qv
