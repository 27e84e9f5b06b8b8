/*
 * Wires a search field, a type control and a table into one palette whose state is infoType_ and
 * filter_. A change of either ends in refreshList, which reads the library group, rebuilds the
 * full list, filters it into the model and then sets the row heights. Adding goes the other way: a
 * double-click or the Return action collects row numbers, and addRows turns them into ActionInfo
 * copies for the delegate. The row numbers refer to the filtered rows in the model, not to
 * fullList_.
 */
#include "cleaner_editor/ActionSourceList.h"

#include <QAction>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "cleaner_editor/ActionSourceCellDelegate.h"
#include "cleaner_editor/ActionSourceListDelegate.h"
#include "client/QVClient.h"
#include "engine/CleanerActionManager.h"
#include "platform/CaseMapping.h"
#include "platform/StringTable.h"
#include "ui_platform/QtString.h"
#include "ui_platform/SegmentedControl.h"

namespace qv::cleaner_editor {
namespace {

// The rows of `rows` whose lower-cased name contains `loweredFilter`, in order.
std::vector<ActionInfo> matching(const std::vector<ActionInfo>& rows, const String& loweredFilter) {
  std::vector<ActionInfo> matches;
  for (const ActionInfo& row : rows) {
    // Only the row's name is lowered here, so the caller must pass a filter that is already lower
    // case. The original row is copied, keeping its spelling for display.
    if (platform::lowercase(row.name).find(loweredFilter) != String::npos) matches.push_back(row);
  }
  return matches;
}

QString localized(const char16_t* key) { return ui::toQString(platform::localizedString(key)); }

}  // namespace

ActionSourceList::ActionSourceList(QWidget* parent, LibraryGroupSource libraryGroup)
    : QWidget(parent), libraryGroup_(std::move(libraryGroup)) {
  if (!libraryGroup_) libraryGroup_ = [] { return QVClient::shared()->groups().libraryGroup(); };

  filterField_ = new QLineEdit(this);
  filterField_->setClearButtonEnabled(true);
  filterField_->setPlaceholderText(localized(u"Search"));
  // The filter lets eventFilter see Down and Tab before the field handles them.
  filterField_->installEventFilter(this);
  // This is the one place that writes filter_, so typing, the clear button and setFilter all take
  // the same path to a refresh.
  connect(filterField_, &QLineEdit::textChanged, this, [this](const QString& text) {
    filter_ = ui::fromQString(text);
    refreshList();
  });

  typeControl_ = new ui::SegmentedControl({localized(u"All"), localized(u"Actions"), localized(u"Cleaners")}, this);
  connect(typeControl_, &ui::SegmentedControl::selectionChanged, this, &ActionSourceList::setInfoType);

  table_ = new QTableView(this);
  table_->setModel(&model_);
  table_->setItemDelegate(new ActionSourceCellDelegate(table_));
  table_->horizontalHeader()->hide();
  table_->horizontalHeader()->setStretchLastSection(true);
  table_->verticalHeader()->hide();
  table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // Without this the header's own minimum section size could keep the 10 px separator rows from
  // being that low.
  table_->verticalHeader()->setMinimumSectionSize(0);
  table_->setShowGrid(false);
  table_->setFrameShape(QFrame::NoFrame);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  // Several rows, added and dragged together (Ctrl and Shift, as in every list of the desktop).
  table_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  table_->setDragEnabled(true);
  table_->setDragDropMode(QAbstractItemView::DragOnly);
  table_->setDefaultDropAction(Qt::CopyAction);
  table_->setMouseTracking(true);
  connect(table_, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
    doubleClicked(index.isValid() ? index.row() : -1);
  });
  auto* add = new QAction(table_);
  add->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
  // The shortcut works only while the table itself has the focus, so Return in the search field
  // adds nothing.
  add->setShortcutContext(Qt::WidgetShortcut);
  connect(add, &QAction::triggered, this, &ActionSourceList::addSelected);
  table_->addAction(add);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(8, 8, 8, 0);
  layout->setSpacing(6);
  layout->addWidget(filterField_);
  layout->addWidget(typeControl_);
  layout->addWidget(table_, 1);
  setAutoFillBackground(true);
  setBackgroundRole(QPalette::Window);

  // The first fill comes last because it needs the model attached to the table and the headers
  // configured.
  refreshList();
}

ActionSourceList::~ActionSourceList() = default;

void ActionSourceList::setInfoType(int infoType) {
  infoType_ = infoType;
  // Keeps the control in step when the type is set from code and not by a click.
  typeControl_->setSelectedSegment(infoType);
  refreshList();
}

void ActionSourceList::setFilter(const String& filter) {
  const QString text = ui::toQString(filter);
  if (filterField_->text() == text) return;
  filterField_->setText(text);
}

void ActionSourceList::refreshList() {
  const Group library = libraryGroup_();
  // The range check guards the cast to DataType. With another value the old full list stays, but
  // it is still filtered again below.
  if (infoType_ >= 0 && infoType_ <= 2) {
    fullList_ = CleanerActionManager::shared().items(static_cast<ActionInfo::DataType>(infoType_), library);
  }
  model_.setRows(filteredRows(library));
  // Heights are fixed per kind of row, so they are set once per reload instead of measured.
  for (int row = 0; row < model_.rowCount(); ++row) {
    // This must follow setRows: the model reset rebuilds the header's sections, so heights set
    // earlier would not hold for the new rows.
    table_->setRowHeight(row, ActionSourceListModel::heightFor(ActionSourceListModel::cellFor(model_.row(row))));
  }
}

std::vector<ActionInfo> ActionSourceList::filteredRows(const Group& library) const {
  if (filter_.empty()) return fullList_;
  const String lowered = platform::lowercase(filter_);
  const CleanerActionManager& manager = CleanerActionManager::shared();
  std::vector<ActionInfo> shown = matching(fullList_, lowered);
  if (infoType_ == 1 || infoType_ == 2) {
    // Only the other type's rows: this type's matches are already listed above.
    const std::vector<ActionInfo> others =
        matching(infoType_ == 1 ? CleanerActionManager::cleanerRows(library) : manager.list(), lowered);
    // With 3 matches of this type and 2 of the other, the separator lands at row 3 and the list
    // has 3 + 1 + 2 = 6 rows. If either side is empty there is nothing to divide.
    if (!others.empty() && !shown.empty()) shown.push_back(ActionInfo::groupHeader(u"-"));
    shown.insert(shown.end(), others.begin(), others.end());
  }
  return shown;
}

void ActionSourceList::doubleClicked(int row) {
  if (row < 0) return;
  addRows({row});
}

void ActionSourceList::addSelected() {
  std::vector<int> rows;
  for (const QModelIndex& index : table_->selectionModel()->selectedRows()) rows.push_back(index.row());
  // The selection model makes no promise about order, so a Ctrl selection of rows 7, 2, 5 is
  // sorted to 2, 5, 7 before it is added.
  std::sort(rows.begin(), rows.end());
  addRows(rows);
}

void ActionSourceList::addRows(const std::vector<int>& rows) {
  std::vector<ActionInfo> added;
  for (int row : rows) {
    if (row < 0 || row >= model_.rowCount() || model_.row(row).isGroup) continue;
    // Rows are copied, so the delegate's list does not depend on the model's rows staying as they
    // are.
    added.push_back(model_.row(row));
  }
  if (delegate_ != nullptr && !added.empty()) delegate_->addActions(added);
  if (isWindow()) close();
}

void ActionSourceList::moveFocusToTable() {
  // An existing selection is kept, so going back to the field and down again does not lose it.
  if (!table_->selectionModel()->hasSelection() && model_.rowCount() > 0) {
    table_->setCurrentIndex(model_.index(0, 0));
  }
  table_->setFocus(Qt::TabFocusReason);
}

bool ActionSourceList::eventFilter(QObject* watched, QEvent* event) {
  if (watched == filterField_ && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Down || key == Qt::Key_Tab) {
      moveFocusToTable();
      // Returning true consumes the key; otherwise Tab would go on to the normal focus chain after
      // the table had been given the focus.
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace qv::cleaner_editor
