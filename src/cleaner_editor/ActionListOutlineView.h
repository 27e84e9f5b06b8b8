// ActionListOutlineView is the outline of the action list: a tree view whose one top-level row is
// the cleaner's root, drawn without a disclosure triangle, and whose Delete key (Backspace or
// Delete) triggers the list's delete action while a row is selected. Rows have their own heights.
#pragma once

#include "ui_platform/DeleteKeyItemView.h"

namespace qv::cleaner_editor {

class ActionListOutlineView : public ui::QVOutlineView {
 public:
  explicit ActionListOutlineView(QWidget* parent = nullptr);
};

}  // namespace qv::cleaner_editor
