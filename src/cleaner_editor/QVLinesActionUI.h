// QVLinesActionUI edits the add-to-lines and remove-from-lines actions ("line.addto",
// "line.removefrom"): the text and the side of the line ("option": 0 the start, 1 the end). Its
// row title is the action's alternative title naming that side ("Add Prefix to lines").
#pragma once

#include "cleaner_editor/QVCleanerAction.h"

namespace qv::cleaner_editor {

class QVLinesActionUI : public QVCleanerAction {
  Q_OBJECT
 public:
  using QVCleanerAction::QVCleanerAction;

  // The catalogue's alternative title with every "%@" replaced by the localized "Prefix" for
  // "option" 0 (also when missing), "Suffix" for 1, and nothing for any other value.
  String calculateTitle() const override;
};

}  // namespace qv::cleaner_editor
