/*
 * Each action receives the text as its predecessors left it; null entries are skipped.
 */
#include "engine/MultiAction.h"

namespace qv {

void MultiAction::performAction(AttributedString& text) {
  for (const ActionPtr& action : actionlist_) {
    if (action) action->performAction(text);
  }
}

}  // namespace qv
