/*
 * Edits a toolbar layout through two lists and a column of buttons. Each edit reads the current
 * layout from the configuration, changes that copy and stores it. The configuration then emits
 * itemsChanged, which rebuilds the toolbar list through showItems, so the edit methods do not
 * touch the rows themselves. Changes made elsewhere in the process arrive by the same path.
 */
#include "ui_platform/ToolbarCustomizeDialog.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace qv::ui {

namespace {

// The pixmap has the same 20 by 20 size as the lists' icons, so it takes up the same space as a
// real one.
QIcon blankIcon() {
  QPixmap blank(20, 20);
  blank.fill(Qt::transparent);
  return QIcon(blank);
}

// A null description gives a row labelled with the bare identifier, so a stored item that is not
// among the allowed ones still shows and can be removed.
QListWidgetItem* makeRow(const ToolbarItemDescription* description, const QString& identifier) {
  // Rows without an image keep their text in line with the others.
  const QIcon icon = description != nullptr && !description->icon.isNull() ? description->icon : blankIcon();
  auto* row = new QListWidgetItem(icon, description != nullptr ? description->label : identifier);
  row->setData(Qt::UserRole, identifier);
  return row;
}

}  // namespace

ToolbarCustomizeDialog::ToolbarCustomizeDialog(ToolbarConfiguration& configuration,
                                               std::vector<ToolbarItemDescription> allowedItems, QWidget* parent)
    : QDialog(parent),
      configuration_(configuration),
      allowedItems_(std::move(allowedItems)),
      allowedList_(new QListWidget),
      toolbarList_(new QListWidget) {
  setWindowTitle(tr("Customize Toolbar"));
  // Rows follow the order of allowedItems_, and addItem uses the row number as an index into that
  // vector. Sorting or filtering this list would break the match.
  for (const ToolbarItemDescription& item : allowedItems_) allowedList_->addItem(makeRow(&item, item.identifier));
  for (QListWidget* list : {allowedList_, toolbarList_}) {
    list->setIconSize(QSize(20, 20));
    list->setMinimumWidth(200);
  }

  auto* add = new QPushButton(tr("Add"));
  auto* remove = new QPushButton(tr("Remove"));
  auto* up = new QPushButton(tr("Move Up"));
  auto* down = new QPushButton(tr("Move Down"));
  connect(add, &QPushButton::clicked, this, [this] { addItem(allowedList_->currentRow()); });
  connect(allowedList_, &QListWidget::itemDoubleClicked, this, [this] { addItem(allowedList_->currentRow()); });
  connect(remove, &QPushButton::clicked, this, [this] { removeItem(toolbarList_->currentRow()); });
  connect(up, &QPushButton::clicked, this, [this] { moveItem(toolbarList_->currentRow(), -1); });
  connect(down, &QPushButton::clicked, this, [this] { moveItem(toolbarList_->currentRow(), 1); });

  auto* buttons = new QVBoxLayout;
  buttons->addStretch();
  for (QPushButton* button : {add, remove, up, down}) buttons->addWidget(button);
  buttons->addStretch();

  auto* lists = new QGridLayout;
  lists->addWidget(new QLabel(tr("Available items:")), 0, 0);
  lists->addWidget(new QLabel(tr("Toolbar items:")), 0, 2);
  lists->addWidget(allowedList_, 1, 0);
  lists->addLayout(buttons, 1, 1);
  lists->addWidget(toolbarList_, 1, 2);

  auto* box = new QDialogButtonBox(this);  // in the dialog before its default is set
  QPushButton* defaults = box->addButton(tr("Use Default Set"), QDialogButtonBox::ResetRole);
  QPushButton* done = box->addButton(tr("Done"), QDialogButtonBox::AcceptRole);
  done->setDefault(true);
  connect(defaults, &QPushButton::clicked, this, &ToolbarCustomizeDialog::useDefaultSet);
  connect(done, &QPushButton::clicked, this, &QDialog::accept);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(lists);
  layout->addWidget(box);

  showItems(configuration_.items());
  // The dialog is the receiver, so the connection ends with it even though the configuration lives
  // on.
  connect(&configuration_, &ToolbarConfiguration::itemsChanged, this, &ToolbarCustomizeDialog::showItems);
}

// The pointer leads into allowedItems_, so it holds only while that vector is unchanged. Null
// means the identifier is not an allowed one.
const ToolbarItemDescription* ToolbarCustomizeDialog::description(const QString& identifier) const {
  for (const ToolbarItemDescription& item : allowedItems_) {
    if (item.identifier == identifier) return &item;
  }
  return nullptr;
}

void ToolbarCustomizeDialog::showItems(const QStringList& items) {
  // Clearing the list loses the selection, so the row is remembered and cut to the new length: row
  // 4 becomes row 2 when three items remain. An empty list gives -1, which selects nothing.
  const int selected = toolbarList_->currentRow();
  toolbarList_->clear();
  for (const QString& identifier : items) toolbarList_->addItem(makeRow(description(identifier), identifier));
  toolbarList_->setCurrentRow(std::min(selected, static_cast<int>(items.size()) - 1));
}

void ToolbarCustomizeDialog::store(const QStringList& items, int selectedRow) {
  // The signal runs showItems before setItems returns, and that rebuilds the rows and restores the
  // old selection. The new row must therefore be selected afterwards.
  configuration_.setItems(items);
  toolbarList_->setCurrentRow(selectedRow);
}

void ToolbarCustomizeDialog::addItem(int allowedRow) {
  // Also covers a click on Add with nothing selected, when the current row is -1.
  if (allowedRow < 0 || allowedRow >= static_cast<int>(allowedItems_.size())) return;
  const ToolbarItemDescription& item = allowedItems_[static_cast<size_t>(allowedRow)];
  QStringList items = configuration_.items();
  if (!item.repeatable && items.contains(item.identifier)) return;
  // With row 1 selected, the item goes in at 2. It then becomes the selected row, so repeated
  // additions line up one after another.
  const int at = toolbarList_->currentRow() < 0 ? static_cast<int>(items.size()) : toolbarList_->currentRow() + 1;
  items.insert(at, item.identifier);
  store(items, at);
}

void ToolbarCustomizeDialog::removeItem(int toolbarRow) {
  QStringList items = configuration_.items();
  if (toolbarRow < 0 || toolbarRow >= items.size()) return;
  items.removeAt(toolbarRow);
  // Selects the item that moved into the gap, or the new last one: removing row 2 of three selects
  // row 1. Removing the sole item gives -1.
  store(items, std::min(toolbarRow, static_cast<int>(items.size()) - 1));
}

void ToolbarCustomizeDialog::moveItem(int toolbarRow, int offset) {
  QStringList items = configuration_.items();
  if (toolbarRow < 0 || toolbarRow >= items.size()) return;
  // The check above ensures at least one item, so the bounds are in order. Moving the last of
  // three rows down gives 3, cut to 2; the unchanged layout is then stored and announced again.
  const int to = std::clamp(toolbarRow + offset, 0, static_cast<int>(items.size()) - 1);
  items.move(toolbarRow, to);
  store(items, to);
}

// The list is refreshed by the itemsChanged signal, as for the other edits.
void ToolbarCustomizeDialog::useDefaultSet() { configuration_.resetToDefault(); }

}  // namespace qv::ui
