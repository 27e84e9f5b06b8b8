/*
 * Joins a find pane to a text view through a target object the panel owns, fills the whole panel
 * with the pane and forwards search focus to it.
 */
#include "editor/FindSidebarPanel.h"

#include <QVBoxLayout>

namespace qv::editor {

FindSidebarPanel::FindSidebarPanel(QTextEdit& textView, QWidget* parent)
    : QVSidebarItemViewController(parent),
      target_(std::make_unique<QTextEditFindTarget>(textView)),
      pane_(new QVTextFindViewController) {
  pane_->setTextObjectToSearchIn(target_.get());
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(pane_);
}

void FindSidebarPanel::setFocusOnSearch() { pane_->setFocusOnSearch(); }

}  // namespace qv::editor
