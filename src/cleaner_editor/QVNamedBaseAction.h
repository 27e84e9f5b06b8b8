// QVNamedBaseAction edits the actions that carry a name: groups ("runtime.group") and macros
// ("runtime.macro"). The name shows in the row title; the row's Edit button renames: it shows the
// name field (bound to "name") and reads "Done" until pressed again, which hides the field.
//
// The row title is the identifier's title, ": ", the name and a blank, followed by "- (uuid)" when
// the "CCEditorShowIDs" setting is on; while renaming only the title and ": ". The title cannot be
// customised. Main thread only.
#pragma once

#include "cleaner_editor/QVCleanerAction.h"

class QLineEdit;

namespace qv::cleaner_editor {

class QVNamedBaseAction : public QVCleanerAction {
  Q_OBJECT
 public:
  using QVCleanerAction::QVCleanerAction;

  bool fullWidthParameters() const override { return true; }
  bool allowTitleCustomization() const override { return false; }
  bool shouldShowEdit() const override { return true; }
  // "Done" while renaming; none otherwise (the row shows "Edit").
  std::optional<String> editButtonTitle() const override;
  // Starts or ends renaming, then tells the row to show the new state.
  void editAction() override;
  String calculateTitle() const override;

  bool renameActive() const { return renameActive_; }
  // The field that edits "name" (the layout's control of that key); nullptr before `loadView`.
  QLineEdit* nameField() const { return nameField_; }

 protected:
  void viewDidLoad(ParameterLayoutForm& form) override;

 private:
  QLineEdit* nameField_ = nullptr;
  bool renameActive_ = false;
};

}  // namespace qv::cleaner_editor
