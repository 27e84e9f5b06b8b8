/*
 * Empties the text by deleting the range covering its whole length.
 */
#include "actions/QVDeleteTextAction.h"

#include "platform/AttributedString.h"

namespace qv {

void QVDeleteTextAction::performAction(AttributedString& text) { text.deleteCharacters({0, text.length()}); }

}  // namespace qv
