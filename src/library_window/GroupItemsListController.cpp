/*
 * Edits the items of one shared group and keeps the table, the selection and the undo history in
 * step with them. Drops and label edits travel from the view to the model and come back here
 * through two handlers, while menus and commands call the editing methods directly. An edit checks
 * its rows, registers an undo step, changes the items in place and then tells the model, in that
 * order, because the step's snapshot is read from the live group and table. The model holds the
 * same group pointer, so it needs only a notification after a change, not a copy of the data.
 */
#include "library_window/GroupItemsListController.h"

#include <QDrag>
#include <QDragMoveEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QVBoxLayout>

#include "library/GroupItem.h"
#include "library_window/GroupItemCellDelegate.h"
#include "library_window/GroupItemsTableModel.h"
#include "library_window/HistoryControl.h"
#include "platform/StringTable.h"
#include "ui_platform/CustomBackgroundTableView.h"
#include "ui_platform/DeleteKeyItemView.h"
#include "ui_platform/QtString.h"
#include "ui_platform/RowMoves.h"

namespace qv::library_window {

using ui::toQString;

namespace {

// The colour menu casts the numbers below this to ItemColor, so the tags must run from 0 without a
// gap.
constexpr int kColorCount = 8;

// The entries table: it takes drags only from itself, and leaves moving the dragged rows to the
// model's drop (Qt's own drag would remove them afterwards).

QIcon swatch(const QColor& color) {
  QPixmap pixmap(12, 12);
  // A new pixmap has undefined content, so it is cleared before the circle is drawn on it.
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(color);
  painter.drawEllipse(QRectF(1, 1, 10, 10));
  return QIcon(pixmap);
}

// The noun and the "Delete " prefix are looked up separately and the joined phrase is then looked
// up once more. A count of 2 joins the prefix with the entry for "items"; 1 uses "item".
String deleteStepName(size_t count) {
  const String noun = platform::localizedString(count == 1 ? u"item" : u"items");
  return platform::localizedString(platform::localizedString(u"Delete ") + noun);
}

}  // namespace

// The entries' table: rows are dragged within it only (the model takes only rows it wrote), and
// the row a drop goes before is shown as a line between rows while dragging. With no entries it
// says how to add some.
class GroupItemsTableView : public ui::DeleteKeyItemView<ui::CustomBackgroundTableView> {
 public:
  using DeleteKeyItemView::DeleteKeyItemView;

  // The row a drop at `position` goes before: the row under it when in its upper half, else the
  // next one; below the last row, the end.
  int insertionRow(QPoint position) const {
    // For a row covering y 60 to 79 the centre is 69: a drop at 65 goes before that row, one at 69
    // or lower goes after it. An empty table gives 0.
    const QModelIndex under = indexAt(position);
    if (!under.isValid()) return model() ? model()->rowCount() : 0;
    return position.y() < visualRect(under).center().y() ? under.row() : under.row() + 1;
  }
  int shownInsertionRow() const { return insertionRow_; }

 protected:
  void dragMoveEvent(QDragMoveEvent* event) override {
    // The base class runs first because it asks the model whether the drag is acceptable, and the
    // line is shown only if that left the event accepted.
    DeleteKeyItemView::dragMoveEvent(event);
    showInsertion(event->isAccepted() ? insertionRow(event->position().toPoint()) : -1);
  }
  void dragLeaveEvent(QDragLeaveEvent* event) override {
    showInsertion(-1);
    DeleteKeyItemView::dragLeaveEvent(event);
  }
  // The drop goes where the line was shown.
  void dropEvent(QDropEvent* event) override {
    const int row = insertionRow(event->position().toPoint());
    showInsertion(-1);
    // The row is passed explicitly with an empty parent, so the model uses it as the destination
    // as it stands. By the time this returns true the items have already been moved.
    if (!model() || !model()->dropMimeData(event->mimeData(), Qt::MoveAction, row, 0, {})) return event->ignore();
    event->setDropAction(Qt::MoveAction);
    event->accept();
  }
  void paintEvent(QPaintEvent* event) override {
    // The rows are painted first so that the line lies on top of them.
    DeleteKeyItemView::paintEvent(event);
    if (insertionRow_ < 0 || !model()) return;
    const int rows = model()->rowCount();
    int y = 0;
    if (insertionRow_ < rows) {
      y = visualRect(model()->index(insertionRow_, 0)).top();
    } else if (rows > 0) {
      // QRect's bottom is the last pixel inside the row, so one more is where a following row
      // would start: a last row from 40 to 59 puts the line at 60.
      y = visualRect(model()->index(rows - 1, 0)).bottom() + 1;
    }
    QPainter painter(viewport());
    painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
    painter.drawLine(QPoint(4, y), QPoint(viewport()->width() - 4, y));
  }
  void startDrag(Qt::DropActions) override {
    const QModelIndexList indexes = selectedIndexes();
    if (indexes.isEmpty() || model() == nullptr) return;
    auto* drag = new QDrag(this);
    drag->setMimeData(model()->mimeData(indexes));
    // Blocks until the drag ends, and its result is ignored on purpose: the drop has done the
    // whole move, and removing the source rows here would delete entries.
    drag->exec(Qt::MoveAction);
    // Clears a line that may be left over when the drag ended without a drop or a leave event
    // here.
    showInsertion(-1);
  }

 private:
  void showInsertion(int row) {
    // Move events arrive in quick succession, so the viewport is repainted only when the line
    // changes place.
    if (row == insertionRow_) return;
    insertionRow_ = row;
    viewport()->update();
  }

  int insertionRow_ = -1;  // -1: no drag over the table
};

// Defined here because the header only forward-declares the table class, and the conversion to
// QTableView needs its full definition.
QTableView& GroupItemsListController::tableView() const { return *tableView_; }

// editGroup_ starts as the placeholder and setEditGroup refuses null, so the other methods use it
// without a null check.
GroupItemsListController::GroupItemsListController(QWidget* parent)
    : QWidget(parent),
      editGroup_(std::make_shared<MyGroup>(u"PlaceholderGroup", String(MyGroup::BlankUUID))),
      model_(new GroupItemsTableModel(this)),
      historyControl_(new HistoryControl(this)),
      tableView_(new GroupItemsTableView(this)),
      deleteAction_(tr("Delete"), this) {
  model_->setGroup(editGroup_);
  // The model passes moves and label edits on instead of changing the items itself; that way they
  // register an undo step like the other edits.
  model_->setMoveHandler([this](const std::set<int64_t>& rows, int64_t destination) { moveItems(rows, destination); });
  model_->setLabelHandler([this](int row, const String& text) { labelFieldDidChange(row, text); });

  auto* cells = new GroupItemCellDelegate(tableView_);
  connect(cells, &GroupItemCellDelegate::colorButtonClicked, this, &GroupItemsListController::openColorMenu);
  GroupItemsTableView* table = tableView_;
  table->setObjectName(QStringLiteral("tableView"));
  table->setModel(model_);
  table->setItemDelegate(cells);
  table->horizontalHeader()->hide();
  table->horizontalHeader()->setStretchLastSection(true);
  table->verticalHeader()->hide();
  table->verticalHeader()->setMinimumSectionSize(1);  // separator rows are thinner than a line of text
  table->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  table->setShowGrid(false);
  table->setSelectionBehavior(QAbstractItemView::SelectRows);
  table->setSelectionMode(QAbstractItemView::ExtendedSelection);
  table->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                         QAbstractItemView::SelectedClicked);
  table->setDragEnabled(true);
  table->setAcceptDrops(true);
  table->setDropIndicatorShown(false);  // the view draws its own insertion line
  table->setTableMessage(tr("This group is empty. Double-click a cleaner in the list beside it to add it here."));
  table->setDragDropMode(QAbstractItemView::DragDrop);
  table->setDragDropOverwriteMode(false);
  table->setDefaultDropAction(Qt::MoveAction);
  table->setContextMenuPolicy(Qt::CustomContextMenu);
  table->setAccessibleName(tr("Group Items"));
  connect(table, &QWidget::customContextMenuRequested, this, &GroupItemsListController::showRowMenu);

  // This object name is also the command name that validateCommand and performCommand compare
  // with.
  deleteAction_.setObjectName(QStringLiteral("delete"));
  connect(&deleteAction_, &QAction::triggered, this, &GroupItemsListController::deleteSelection);
  table->setDeleteAction(&deleteAction_);

  for (int tag = 0; tag < kColorCount; ++tag) {
    const auto color = static_cast<GroupItem::ItemColor>(tag);
    QAction* choice = colorMenu_.addAction(swatch(tagColor(color, palette())), toQString(localizedName(color)));
    choice->setData(tag);
    choice->setCheckable(true);
  }
  connect(&colorMenu_, &QMenu::triggered, this, [this](QAction* choice) {
    // A model reset invalidates persistent indexes, so if the list was reloaded while the menu was
    // open, the row becomes -1 and selectColorTag does nothing.
    selectColorTag(colorMenuRow_.isValid() ? colorMenuRow_.row() : -1, choice->data().toInt());
  });

  auto* bar = new QHBoxLayout;
  bar->setContentsMargins(8, 6, 8, 6);
  auto* title = new QLabel(tr("Items"), this);
  title->setStyleSheet(QStringLiteral("font-weight: bold"));
  bar->addWidget(title);
  bar->addStretch(1);
  bar->addWidget(historyControl_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addLayout(bar);
  layout->addWidget(table, 1);
  connect(historyControl_, &HistoryControl::segmentClicked, this, &GroupItemsListController::historyButttonClicked);

  // Set after the widgets exist, since the delegate methods read the table's selection and update
  // the history control.
  undoStack_.setDelegate(this);
  updateUIState();
}

// deleteAction_ is a member that also has this widget as its parent. Members are destroyed before
// the QWidget base deletes its children, so the action has left the child list by then and is not
// deleted twice.
GroupItemsListController::~GroupItemsListController() = default;

void GroupItemsListController::setEditGroup(MyGroupPtr group) {
  if (group == nullptr) return;
  // Compared before the pointer is replaced. With an equal uuid a different object may still take
  // over, and later undo steps then write their items into that new object.
  if (group->uuid() != editGroup_->uuid()) {
    undoStack_.removeAll();
    updateUIState();
  }
  editGroup_ = std::move(group);
  model_->setGroup(editGroup_);
}

std::set<int64_t> GroupItemsListController::selectedRows() const {
  std::set<int64_t> rows;
  for (const QModelIndex& index : tableView_->selectionModel()->selectedRows()) rows.insert(index.row());
  return rows;
}

void GroupItemsListController::selectRows(const std::set<int64_t>& rows) {
  QItemSelection selection;
  for (int64_t row : rows) {
    if (!isRow(int(row))) continue;
    const QModelIndex index = model_->index(int(row), 0);
    selection.select(index, index);
  }
  // One call replaces the whole selection, so an empty set clears it.
  tableView_->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void GroupItemsListController::reloadList() {
  // Read before the reload, because the model reset clears the selection. The numbers are kept,
  // not the entries: after rows 1 and 2 of five are deleted, the two entries that moved up into 1
  // and 2 are selected.
  const std::set<int64_t> selected = selectedRows();
  model_->reload();
  selectRows(selected);
}

void GroupItemsListController::addCleaners(const std::vector<GroupItem>& added) {
  undoStack_.markUndoableAction(u"Add Cleaner");
  // The added entries must not come from this same list, since insert may not read from the vector
  // it is growing.
  items().insert(items().end(), added.begin(), added.end());
  reloadList();
}

void GroupItemsListController::selectColorTag(int row, int tag) {
  if (!isRow(row)) return;
  undoStack_.markUndoableAction(u"Change Color of Item");
  items()[size_t(row)].colorTag = groupItemColor(tag).value_or(GroupItem::ItemColor::automatic);
  const QModelIndex index = model_->index(row, 0);
  // A change notice for one row is enough here and, unlike a reset, keeps the selection and
  // persistent indexes alive.
  emit model_->dataChanged(index, index);
}

void GroupItemsListController::labelFieldDidChange(int row, const String& text) {
  if (!isRow(row)) return;
  undoStack_.markUndoableAction(u"Rename Label");
  // The entry is replaced as a whole, so nothing of the old label carries over.
  items()[size_t(row)] = makeLabelItem(text);
  const QModelIndex index = model_->index(row, 0);
  emit model_->dataChanged(index, index);
}

void GroupItemsListController::moveItems(const std::set<int64_t>& rows, int64_t destination) {
  if (rows.empty() || destination < 0) return;
  // All rows are checked before the step is registered, so a single stale row cancels the move and
  // leaves no empty step in the history.
  for (int64_t row : rows)
    if (!isRow(int(row))) return;
  undoStack_.markUndoableAction(u"Reorder items");
  // The result is the row where the moved block begins. Moving rows 0 and 1 of A B C D E to before
  // row 4 gives C D A B E, so it is 2 and rows 2 and 3 get selected.
  const int64_t first = ui::moveObjectsInArray(items(), rows, destination);
  model_->reload();
  std::set<int64_t> moved;
  for (int64_t row = first; row < first + int64_t(rows.size()); ++row) moved.insert(row);
  selectRows(moved);
}

void GroupItemsListController::deleteSelection() {
  // Taken as a copy, because both the step name and the removal need the rows as they were before
  // the change.
  const std::set<int64_t> rows = selectedRows();
  if (rows.empty()) return;
  undoStack_.markUndoableAction(deleteStepName(rows.size()));
  ui::removeObjectsAtIndexes(items(), rows);
  reloadList();
}

void GroupItemsListController::deleteRow(int row) {
  if (!isRow(row)) return;
  undoStack_.markUndoableAction(deleteStepName(1));
  items().erase(items().begin() + row);
  reloadList();
}

void GroupItemsListController::historyButttonClicked(int segment) { performHistorySegment(undoStack_, segment); }

// True means that the command belongs to this pane, even when it is disabled at the moment; false
// leaves it unanswered.
bool GroupItemsListController::validateCommand(const QString& command, State& state) {
  if (validateHistoryCommand(undoStack_, command, state)) return true;
  if (command == deleteAction_.objectName()) {
    state.enabled = tableView_->selectionModel()->hasSelection();
    return true;
  }
  return false;
}

void GroupItemsListController::performCommand(const QString& command) {
  if (performHistoryCommand(undoStack_, command)) return;
  if (command == deleteAction_.objectName()) deleteSelection();
}

GroupItemsSnapshot GroupItemsListController::makeSnapshot(const String& description) {
  return {description, editGroup_->items(), selectedRows()};
}

void GroupItemsListController::restoreSnapshot(const GroupItemsSnapshot& snapshot) {
  // The items go back into the same group object, so others sharing it see them too. The reload
  // must come before the selection, which it would otherwise clear.
  editGroup_->setItems(snapshot.items);
  model_->reload();
  selectRows(snapshot.selection);
}

void GroupItemsListController::updateUIState() { showHistoryState(*historyControl_, undoStack_); }

void GroupItemsListController::openColorMenu(const QModelIndex& index, const QRect& button) {
  const GroupItem* item = model_->item(index.row());
  if (item == nullptr) return;
  colorMenuRow_ = QPersistentModelIndex(index);
  // The choices are not in an exclusive group and a click toggles the one chosen, so all check
  // marks are set anew at each opening.
  for (QAction* choice : colorMenu_.actions()) choice->setChecked(choice->data().toInt() == int(item->colorTag));
  // popup returns at once, which is why the row is kept in a member until a choice is triggered.
  colorMenu_.popup(tableView_->viewport()->mapToGlobal(button.bottomLeft()));
}

void GroupItemsListController::showRowMenu(const QPoint& position) {
  // Empty space gives an invalid index, whose row is -1. The menu acts on the row under the
  // pointer, whether or not it is selected.
  const int row = tableView_->indexAt(position).row();
  if (!isRow(row)) return;
  auto* menu = new QMenu(this);
  menu->setAttribute(Qt::WA_DeleteOnClose);
  // The row may be gone by the time the menu is answered.
  const QPersistentModelIndex index(model_->index(row, 0));
  menu->addAction(tr("Delete"), this, [this, index] { deleteRow(index.isValid() ? index.row() : -1); });
  menu->popup(tableView_->viewport()->mapToGlobal(position));
}

}  // namespace qv::library_window
