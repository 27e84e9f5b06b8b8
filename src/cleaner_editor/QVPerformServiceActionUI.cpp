/*
 * Computes the row title from the atom afresh at each call; the separator is added whenever the
 * parameter exists, whatever its value's type.
 */
#include "cleaner_editor/QVPerformServiceActionUI.h"

#include "engine/QVCleanerActionManager.h"

namespace qv::cleaner_editor {

String QVPerformServiceActionUI::calculateTitle() const {
  const ActionAtomPtr atom = this->atom();
  if (!atom) return {};
  String title = QVCleanerActionManager::shared().title(atom->identifier());
  if (const Value* name = atom->paramValueForKey(u"name")) title += u" : " + name->stringValue();
  return title;
}

}  // namespace qv::cleaner_editor
