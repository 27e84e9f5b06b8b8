/*
 * Computes the row title afresh from the atom on each call, choosing the side word from "option"
 * and putting it into the action's alternative title, so the title follows the stored value.
 */
#include "cleaner_editor/QVLinesActionUI.h"

#include "engine/QVCleanerActionManager.h"
#include "helpers/StringUtilities.h"
#include "platform/StringTable.h"

namespace qv::cleaner_editor {

String QVLinesActionUI::calculateTitle() const {
  const ActionAtomPtr atom = this->atom();
  if (!atom) return {};
  String side;
  switch (atom->intParamWithKey(u"option")) {
    case 0: side = platform::localizedString(u"Prefix"); break;
    case 1: side = platform::localizedString(u"Suffix"); break;
    default: break;
  }
  return kq_stringByReplacing(QVCleanerActionManager::shared().altTitle(atom->identifier()), u"%@", side);
}

}  // namespace qv::cleaner_editor
