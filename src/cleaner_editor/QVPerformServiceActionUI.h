// QVPerformServiceActionUI edits the run-service action ("text.performservice"): the service's
// name ("name") in a free-text field. The desktop keeps no list of services, so there is nothing
// to pick the name from.
//
// The row title is the identifier's title, followed by " : " and the name whenever the atom has a
// "name" parameter.
#pragma once

#include "cleaner_editor/QVCleanerAction.h"

namespace qv::cleaner_editor {

class QVPerformServiceActionUI : public QVCleanerAction {
  Q_OBJECT
 public:
  using QVCleanerAction::QVCleanerAction;
  String calculateTitle() const override;
};

}  // namespace qv::cleaner_editor
