/*
 * Shows the filtered entries of one group in a list widget and keeps them in step with the group
 * pop-up, the search text and the client's change notification. Each of these ends in reloadItems,
 * which replaces `items_` and the table's rows together, so that one row number fits both. Key
 * presses in the table and the search field pass through eventFilter first, which moves the
 * selection or emits the selected row's token.
 */
#include "app/QVCleanerListViewController.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "client/SharedQuorvaneData2.h"
#include "ui_platform/QtString.h"

namespace qv::app {

using ui::fromQString;
using ui::toQString;

QVCleanerListViewController::QVCleanerListViewController(QVClient& client, QWidget* parent)
    : QWidget(parent),
      client_(client),
      groupPopup_(new QComboBox(this)),
      searchField_(new QLineEdit(this)),
      table_(new QListWidget(this)),
      group_(client.groups().standardGroup()),
      clientInfoUpdated_(platform::NotificationCenter::defaultCenter(), String(ClientInfoUpdatedNotification)) {
  searchField_->setPlaceholderText(tr("Search"));
  searchField_->setClearButtonEnabled(true);
  table_->setSelectionMode(QAbstractItemView::SingleSelection);
  table_->setAlternatingRowColors(true);
  table_->installEventFilter(this);
  searchField_->installEventFilter(this);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(groupPopup_);
  layout->addWidget(searchField_);
  layout->addWidget(table_, 1);

  // QComboBox sends `textActivated` only when the user picks an entry, not when code sets the
  // text. Picking the entry already shown sends it too, and reloads the rows.
  connect(groupPopup_, &QComboBox::textActivated, this, [this](const QString& name) { selectGroup(fromQString(name)); });
  connect(searchField_, &QLineEdit::textChanged, this, &QVCleanerListViewController::reloadItems);
  connect(table_, &QListWidget::itemDoubleClicked, this,
          [this](QListWidgetItem* item) { emit doubleClicked(table_->row(item)); });
  connect(&clientInfoUpdated_, &ui::NotificationSignal::posted, this, &QVCleanerListViewController::reloadGroups);
  // Runs last, because it fills the pop-up and, through reloadItems, the table set up above.
  reloadGroups();
}

bool QVCleanerListViewController::selectGroup(const String& nameOrId) {
  std::optional<Group> found = client_.groups().groupNamed(nameOrId);
  if (!found) return false;
  group_ = std::move(*found);
  {
    const QSignalBlocker quiet(groupPopup_);
    // The group's own name is shown rather than the argument, which may be an id that the pop-up
    // does not list.
    groupPopup_->setCurrentText(toQString(group_.name()));
  }
  reloadItems();
  return true;
}

String QVCleanerListViewController::currentGroupName() const { return group_.name(); }

// Asks for selected items instead of the current row, since a list can have a current row that is
// not selected. In single selection mode the first item is the only one.
int QVCleanerListViewController::selectedRow() const {
  const QList<QListWidgetItem*> selected = table_->selectedItems();
  return selected.isEmpty() ? -1 : table_->row(selected.first());
}

void QVCleanerListViewController::reloadGroups() {
  // Clearing and refilling change the pop-up's current entry several times; its signals stay
  // silent until the rows are reloaded.
  const QSignalBlocker quiet(groupPopup_);
  groupPopup_->clear();
  for (const String& name : client_.grouplist(static_cast<int64_t>(QVGroupType::all))) groupPopup_->addItem(toQString(name));
  // Looking the group up by uuid still finds it after a rename and fetches its new name and
  // contents. If it is gone, the copy held here stays in use.
  if (std::optional<Group> current = client_.groups().groupNamed(group_.uuid())) group_ = std::move(*current);
  groupPopup_->setCurrentText(toQString(group_.name()));
  reloadItems();
}

void QVCleanerListViewController::focusSearchField() {
  searchField_->setFocus(Qt::OtherFocusReason);
  searchField_->selectAll();
}

// With the rows label, token, separator, token and row 1 selected, step 1 starts at 2, passes the
// separator and answers 3; from row 3 it answers -1. Without a selection the walk starts at row 0
// for step 1 and at the last row for step -1.
int QVCleanerListViewController::neighbouringCleaner(int step) const {
  const int count = static_cast<int>(items_.size());
  const int selected = selectedRow();
  for (int row = selected == -1 ? (step > 0 ? 0 : count - 1) : selected + step; row >= 0 && row < count; row += step) {
    if (items_[static_cast<size_t>(row)].type == GroupItem::ItemType::token) return row;
  }
  return -1;
}

void QVCleanerListViewController::selectRow(int row) {
  // At either end of the list the search for a neighbour answers -1, and the selection stays where
  // it is.
  if (row == -1) return;
  table_->setCurrentRow(row);
  table_->scrollToItem(table_->item(row));
}

// Accepts whatever row is selected, a label included, not just cleaners. The false answer lets
// eventFilter pass Return on.
bool QVCleanerListViewController::chooseSelectedRow() {
  const int row = selectedRow();
  if (row == -1) return false;
  emit cleanerChosen(toQString(listToken(items_[static_cast<size_t>(row)])));
  return true;
}

void QVCleanerListViewController::reloadItems() {
  const QString search = searchField_->text();
  items_ = client_.groups().filteredItems(group_, fromQString(search), true);
  table_->clear();
  for (const GroupItem& row : items_) {
    auto* item = new QListWidgetItem(table_);
    switch (row.type) {
      case GroupItem::ItemType::separator:
        // Without the selectable flag a separator can be neither clicked nor reached as a
        // selection. Labels keep the default flags and can be selected in the table.
        item->setFlags(Qt::ItemIsEnabled);
        item->setSizeHint(QSize(0, 8));
        break;
      case GroupItem::ItemType::label: {
        item->setText(toQString(row.name));
        QFont bold = item->font();
        bold.setBold(true);
        item->setFont(bold);
        item->setForeground(palette().color(QPalette::PlaceholderText));
        break;
      }
      case GroupItem::ItemType::token:
        item->setText(toQString(row.name));
        item->setToolTip(toQString(row.desc));
        break;
    }
  }
  // Clearing the table dropped the selection, so the walk starts at row 0 and finds the first
  // cleaner. With an empty search nothing is selected, and Return has no row to take.
  if (!search.isEmpty()) selectRow(neighbouringCleaner(1));
}

bool QVCleanerListViewController::eventFilter(QObject* watched, QEvent* event) {
  if ((watched == table_ || watched == searchField_) && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    // The ignore flag is tested before chooseSelectedRow, because that call already emits the
    // signal.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !ignoreReturnKey_ && chooseSelectedRow()) return true;
    if (watched == searchField_ && (key == Qt::Key_Down || key == Qt::Key_Up)) {
      selectRow(neighbouringCleaner(key == Qt::Key_Down ? 1 : -1));
      // The arrow key is consumed even when there is no further cleaner. In the table itself Down
      // and Up are not caught here.
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace qv::app
