/*
 * Refills the layout's pop-up with the macros, then refreshes the binder because clearing the
 * items also dropped the selection; does nothing while there is no pop-up.
 */
#include "cleaner_editor/QVApplyMacroAction.h"

#include <QComboBox>

#include "cleaner_editor/ParameterBinder.h"
#include "ui_platform/QtString.h"

namespace qv::cleaner_editor {

void QVApplyMacroAction::menuNeedsUpdate() {
  QComboBox* popup = popupButton();
  if (popup == nullptr) return;
  popup->clear();
  for (const QVListInfoItem& macro : macroArray()) popup->addItem(ui::toQString(macro.name), ui::toQString(macro.uuid));
  if (binder() != nullptr) binder()->refreshAll();
}

}  // namespace qv::cleaner_editor
