/*
 * Works out the path when Edit is pressed and passes it as a local-file URL to a replaceable
 * function, so a caller can receive the URL in place of the desktop.
 */
#include "cleaner_editor/QVRunWorkflowAction.h"

#include <QDesktopServices>

#include "cleaner_editor/WorkflowFolder.h"

namespace qv::cleaner_editor {

QVRunWorkflowAction::QVRunWorkflowAction(String nibName, QWidget* parent)
    : QVCleanerAction(std::move(nibName), parent), openUrl_([](const QUrl& url) { QDesktopServices::openUrl(url); }) {}

void QVRunWorkflowAction::editAction() {
  const std::optional<WorkflowFolder> workflows = WorkflowFolder::applicationFolder();
  if (!workflows) return;
  const ActionAtomPtr atom = this->atom();
  // A missing atom or a name that is not a string leads to the folder.
  const Value* name = atom ? atom->paramValueForKey(u"workflow_name") : nullptr;
  const std::filesystem::path target =
      name != nullptr && name->isString() ? workflows->workflowPath(*name->string()) : workflows->folder();
  openUrl_(QUrl::fromLocalFile(QString::fromStdString(target.string())));
}

}  // namespace qv::cleaner_editor
