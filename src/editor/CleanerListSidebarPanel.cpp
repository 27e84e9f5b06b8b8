/*
 * Wraps the searchable cleaner list in a sidebar panel and funnels both ways of picking a row, a
 * double click and the list's own choice signal, through chooseRow, which decides whether the
 * panel announces a cleaner.
 */
#include "editor/CleanerListSidebarPanel.h"

#include <QLineEdit>
#include <QVBoxLayout>


namespace qv::editor {

CleanerListSidebarPanel::CleanerListSidebarPanel(QVClient& client, QWidget* parent)
    : QVSidebarItemViewController(parent), list_(new app::QVCleanerListViewController(client)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  // The list was created without a parent; adding it to the layout makes the panel its parent,
  // which deletes it.
  layout->addWidget(list_);
  connect(list_, &app::QVCleanerListViewController::doubleClicked, this, &CleanerListSidebarPanel::chooseRow);
  connect(list_, &app::QVCleanerListViewController::cleanerChosen, this,
          [this] { chooseRow(list_->selectedRow()); });
}

// A row outside the current items, such as -1, is ignored.
void CleanerListSidebarPanel::chooseRow(int row) {
  // Labels and separators are no cleaners.
  if (row < 0 || row >= static_cast<int>(list_->items().size())) return;
  const GroupItem& item = list_->items()[static_cast<size_t>(row)];
  if (item.type == GroupItem::ItemType::token) emit cleanerChosen(item.value);
}

void CleanerListSidebarPanel::setFocusOnSearch() { list_->searchField().setFocus(Qt::OtherFocusReason); }

}  // namespace qv::editor
