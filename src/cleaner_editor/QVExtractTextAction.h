// QVExtractTextAction is the editor of "text.extract": a find editor whose pattern is always a
// regular expression, titled with the catalogue title of its identifier alone.
#pragma once

#include "cleaner_editor/QVCleanerFindAction.h"

namespace qv::cleaner_editor {

class QVExtractTextAction : public QVCleanerFindAction {
  Q_OBJECT
 public:
  using QVCleanerFindAction::QVCleanerFindAction;

  bool isRegularExpression() const override { return true; }
  String calculateTitle() const override;
};

}  // namespace qv::cleaner_editor
