/*
 * Switches a named row between showing its name in the title and editing it in a field. The flag
 * renameActive_ decides the button text, the field's visibility and the form of the title.
 */
#include "cleaner_editor/QVNamedBaseAction.h"

#include <QLineEdit>

#include "cleaner_editor/ParameterLayoutForm.h"
#include "engine/QVCleanerActionManager.h"
#include "helpers/QVPrefKey.h"
#include "helpers/QVPreferences.h"
#include "platform/StringTable.h"

namespace qv::cleaner_editor {

void QVNamedBaseAction::viewDidLoad(ParameterLayoutForm&) {
  nameField_ = findChild<QLineEdit*>(QStringLiteral("name"));
  if (nameField_ != nullptr) ParameterLayoutForm::setRowVisible(nameField_, false);
}

std::optional<String> QVNamedBaseAction::editButtonTitle() const {
  if (!renameActive_) return std::nullopt;
  return platform::localizedString(u"Done");
}

void QVNamedBaseAction::editAction() {
  if (nameField_ != nullptr) {
    // The flag still holds the old state here: true means this press ends renaming, so the field
    // turns read-only and its row hides.
    nameField_->setReadOnly(renameActive_);
    ParameterLayoutForm::setRowVisible(nameField_, !renameActive_);
  }
  renameActive_ = !renameActive_;
  // Hiding the field passes its focus on to the next control.
  if (renameActive_ && nameField_ != nullptr) nameField_->setFocus(Qt::OtherFocusReason);
  // Sent after the flag has flipped, so a title asked for in response already has the new form.
  if (delegate() != nullptr) delegate()->titleChangedNotification();
}

String QVNamedBaseAction::calculateTitle() const {
  const ActionAtomPtr atom = this->atom();
  if (!atom) return {};
  const String title = QVCleanerActionManager::shared().title(atom->identifier()) + u": ";
  if (renameActive_) return title;
  String ids;
  if (const Value* uuid = atom->paramValueForKey(u"uuid"); uuid != nullptr && uuid->isString() &&
                                                            QVPreferences::boolForKey(QVPrefKey::CCEditorShowIDs)) {
    ids = u"- (" + *uuid->string() + u")";
  }
  // A name "Tidy" with uuid "A1" ends the title in "Tidy - (A1)" when IDs are shown.
  return title + atom->stringParamWithKey(u"name") + u" " + ids;
}

}  // namespace qv::cleaner_editor
