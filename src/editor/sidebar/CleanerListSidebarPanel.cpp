/*
 * Fits the library's cleaner list edge to edge into a sidebar panel and passes focus requests on
 * to its search field.
 */
#include "editor/sidebar/CleanerListSidebarPanel.h"

#include <QLineEdit>
#include <QVBoxLayout>

namespace qv::editor {

CleanerListSidebarPanel::CleanerListSidebarPanel(QVClient& client, QWidget* parent)
    : QVSidebarItemViewController(parent), list_(new ui::QVCleanerListViewController(client)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  // Adding the list, created without a parent, makes this panel its parent and so its owner.
  layout->addWidget(list_);
}

void CleanerListSidebarPanel::setFocusOnSearch() { list_->searchField().setFocus(Qt::OtherFocusReason); }

}  // namespace qv::editor
