#include "cleaner_editor/QVSetFontAction.h"

#include "cleaner_editor/FontActionTitle.h"
#include "engine/QV9Identifier.h"
#include "engine/QVCleanerActionManager.h"

namespace qv::cleaner_editor {

void QVSetFontAction::editAction() {
  const ActionAtomPtr atom = this->atom();
  const String identifier = atom ? atom->identifier() : String();
  const bool exactFont = identifier == QV9Identifier::styleTextExactFont;
  const bool oneSize = exactFont || identifier == QV9Identifier::styleTextFont;
  // The row's Edit button calls through its container, so the popover opens over the editor, which
  // sits on the same header line.
  fontOptions_.toggle(*this, *this, !exactFont, !oneSize,
                      [this](QVFontOptionsController* controller) { dismissViewController(controller); });
}

String QVSetFontAction::calculateTitle() const {
  const ActionAtomPtr atom = this->atom();
  if (!atom) return {};
  const String& identifier = atom->identifier();
  return QVCleanerActionManager::shared().title(identifier) + u": " +
         setFontTitleDetail(identifier, parameters()->dictionary());
}

}  // namespace qv::cleaner_editor
