// QVRunWorkflowAction edits the run-workflow action ("runtime.workflow"): a pop-up of the
// workflows in the Workflows folder bound to "workflow_name". Its row's Edit button opens the named
// workflow in the desktop's default application for it, or the Workflows folder itself when the
// name is missing, empty, or would lead outside the folder (WorkflowFolder::workflowPath).
#pragma once

#include <QUrl>
#include <functional>

#include "cleaner_editor/QVCleanerAction.h"

namespace qv::cleaner_editor {

class QVRunWorkflowAction : public QVCleanerAction {
  Q_OBJECT
 public:
  // Hands an address to the desktop; the default is QDesktopServices::openUrl.
  using UrlOpener = std::function<void(const QUrl&)>;

  explicit QVRunWorkflowAction(String nibName, QWidget* parent = nullptr);

  bool shouldShowEdit() const override { return true; }
  // Opens the workflow (see above); does nothing when there is no data folder.
  void editAction() override;
  void setUrlOpener(UrlOpener opener) { openUrl_ = std::move(opener); }

 private:
  UrlOpener openUrl_;
};

}  // namespace qv::cleaner_editor
