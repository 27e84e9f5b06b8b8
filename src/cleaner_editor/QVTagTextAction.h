// QVTagTextAction edits the enclose-in-tags action ("text.tag"): the opening and the closing tag.
// Its compact row gives the two fields the full width up to the row's right edge.
#pragma once

#include "cleaner_editor/QVCleanerAction.h"

namespace qv::cleaner_editor {

class QVTagTextAction : public QVCleanerAction {
  Q_OBJECT
 public:
  using QVCleanerAction::QVCleanerAction;
  bool fullWidthParameters() const override { return true; }
};

}  // namespace qv::cleaner_editor
