#include "actions/ProcessListAction.h"

#include "engine/CustomCleanerAction.h"
#include "engine/QV9ParamKey.h"

namespace qv {

void ProcessListAction::performAction(AttributedString& text) {
  const String name = stringParam(QV9ParamKey::listName);
  CustomCleanerAction* runner = cleanerCallback();
  if (runner == nullptr) return;

  struct ColumnVariablesReset {
    CustomCleanerAction& runner;
    ~ColumnVariablesReset() { runner.clearVariables(CCBatchList::keylist()); }
  } reset{*runner};

  // The runner's lists are fixed once it has compiled, so the reference stays valid.
  for (const CCListItem& row : runner->listNamed(name).list) {
    runner->setVariableTable(extractTableColumnVariables(row.dictionary()));
    performSubActions(text);
  }
}

}  // namespace qv
