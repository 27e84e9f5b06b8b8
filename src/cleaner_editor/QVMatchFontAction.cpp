/*
 * Links a font condition to its popover and appends the font detail, worked out from the current
 * parameters, to the row title.
 */
#include "cleaner_editor/QVMatchFontAction.h"

#include "cleaner_editor/FontActionTitle.h"
#include "engine/QVCleanerActionManager.h"

namespace qv::cleaner_editor {

void QVMatchFontAction::editFontInfo(QWidget* sender) {
  // Without a sender the editor itself is the anchor, so toggle gets a widget in either case.
  fontOptions_.toggle(*this, sender != nullptr ? *sender : *this, true, true,
                      [this](QVFontOptionsController* controller) { dismissViewController(controller); });
}

String QVMatchFontAction::calculateTitle() const {
  const ActionAtomPtr atom = this->atom();
  if (!atom) return {};
  String title = QVCleanerActionManager::shared().title(atom->identifier());
  const String detail = matchFontTitleDetail(parameters()->dictionary());
  return detail.empty() ? title : title + u": " + detail;
}

}  // namespace qv::cleaner_editor
