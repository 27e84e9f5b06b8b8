/*
 * Titles the row without the base class's ".regex" lookup; with no atom the title is empty.
 */
#include "cleaner_editor/QVExtractTextAction.h"

#include "engine/QVCleanerActionManager.h"

namespace qv::cleaner_editor {

String QVExtractTextAction::calculateTitle() const {
  const ActionAtomPtr atom = this->atom();
  return atom ? QVCleanerActionManager::shared().title(atom->identifier()) : String();
}

}  // namespace qv::cleaner_editor
