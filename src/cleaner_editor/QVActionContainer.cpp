/*
 * Supplies the title colour through the theme lookup for the row's atom and refreshes the row's
 * menu items.
 */
#include "cleaner_editor/QVActionContainer.h"

#include <QAction>

#include "cleaner_editor/ThemeValue.h"
#include "platform/StringTable.h"
#include "ui_platform/QtString.h"

namespace qv::cleaner_editor {

std::optional<QColor> QVActionContainer::colorLookup(ui::Appearance appearance, bool enabled) const {
  return ThemeValue::colorLookup(actionAtom().get(), appearance, enabled);
}

void QVActionContainer::validateActionMenu() {
  editCommentItem()->setEnabled(true);
  toggleEnabledItem()->setEnabled(true);
  // The state is read at each call and the item names the opposite one, the English word serving
  // as the lookup key.
  const String title = actionAtom()->enabled() ? u"Disable" : u"Enable";  // action menu
  toggleEnabledItem()->setText(ui::toQString(platform::localizedString(title)));
}

}  // namespace qv::cleaner_editor
