// GroupItemsListController is the entries pane of the group editor: the ordered entries of one
// group as a one-column table of cleaner, label and separator rows. The user drags rows to
// reorder them, deletes the selected rows (Delete, Backspace, the Edit menu's "delete" or a row's
// context menu), picks a cleaner row's colour tag from its colour menu, retypes a label and adds
// entries from the source list beside it. The group object is edited in place; writing it to the
// library is the coordinator's business.
//
// What callers may rely on:
//  - Every change is one step on the pane's own history, registered just before the change with
//    a snapshot of the whole item list and the selected rows: "Add Cleaner", "Change Color of
//    Item", "Rename Label", "Delete item" or "Delete items", "Reorder items". Undo and redo put
//    the items and the selection of the snapshot back.
//  - Operations on a row outside the list (a stale colour menu or label editor, a drop of rows
//    that are gone) do nothing and register no step.
//  - Setting another group (by uuid) empties the history, whose steps belong to the old group; the
//    same group set again keeps it. Either way the table shows the new group at once.
//  - Commands answered (ui::ActionResponder): "undo" and "redo" as the history allows them, with
//    their step titles; "delete" while a row is selected.
//
// Main thread only.
#pragma once

#include <QAction>
#include <QMenu>
#include <QPersistentModelIndex>
#include <QTableView>
#include <QWidget>

#include <set>
#include <vector>

#include "library/MyGroup.h"
#include "library_window/CleanerSourceListDelegate.h"
#include "ui_platform/ActionRouter.h"
#include "ui_platform/UndoStack.h"

namespace qv::library_window {

class GroupItemsTableModel;
class GroupItemsTableView;
class HistoryControl;

struct GroupItemsSnapshot {
  String description;
  std::vector<GroupItem> items;
  std::set<int64_t> selection;
};

class GroupItemsListController : public QWidget,
                                 public ui::ActionResponder,
                                 public CleanerSourceListDelegate,
                                 private ui::UndoStackDelegate<GroupItemsSnapshot> {
  Q_OBJECT
 public:
  // Shows the placeholder group "PlaceholderGroup" ("0000") until a group is set.
  explicit GroupItemsListController(QWidget* parent = nullptr);
  ~GroupItemsListController() override;

  const MyGroupPtr& editGroup() const { return editGroup_; }
  // Null is ignored.
  void setEditGroup(MyGroupPtr group);

  const ui::UndoStack<GroupItemsSnapshot>& undoStack() const { return undoStack_; }
  HistoryControl& historyControl() const { return *historyControl_; }
  QTableView& tableView() const;
  GroupItemsTableModel& model() const { return *model_; }
  // The pop-up of a cleaner row's colour button: tags 0 to 7, each named and shown in its colour.
  QMenu& colorMenu() { return colorMenu_; }

  std::set<int64_t> selectedRows() const;
  // Replaces the selection by `rows` (rows outside the list are left out).
  void selectRows(const std::set<int64_t>& rows);

  // The one way entries are added: appended in order as one "Add Cleaner" step.
  void addCleaners(const std::vector<GroupItem>& items);
  void addCleanerToGroup(const GroupItem& item) override { addCleaners({item}); }

  // The cleaner row `row` gets the colour tag of raw value `tag` (automatic for one outside 0-7).
  void selectColorTag(int row, int tag);
  // The label row `row` becomes a label reading `text`, colour automatic.
  void labelFieldDidChange(int row, const String& text);
  // Moves `rows` to before row `destination` and selects them where they land; nothing for an
  // empty set or a negative destination.
  void moveItems(const std::set<int64_t>& rows, int64_t destination);
  // Removes the selected rows (nothing without a selection), or the one row `row`.
  void deleteSelection();
  void deleteRow(int row);

  void undo() { undoStack_.undo(); }
  void redo() { undoStack_.redo(); }
  void historyButttonClicked(int segment);

  bool validateCommand(const QString& command, State& state) override;
  void performCommand(const QString& command) override;

 private:
  GroupItemsSnapshot makeSnapshot(const String& description) override;
  void restoreSnapshot(const GroupItemsSnapshot& snapshot) override;
  void updateUIState() override;

  std::vector<GroupItem>& items() { return editGroup_->mutableItems(); }
  bool isRow(int row) const { return row >= 0 && size_t(row) < editGroup_->items().size(); }
  // Reloads the table; the selected rows stay selected as far as they still exist.
  void reloadList();
  void openColorMenu(const QModelIndex& index, const QRect& button);
  void showRowMenu(const QPoint& position);

  ui::UndoStack<GroupItemsSnapshot> undoStack_;
  MyGroupPtr editGroup_;
  GroupItemsTableModel* model_;
  HistoryControl* historyControl_;
  GroupItemsTableView* tableView_;
  QAction deleteAction_;
  QMenu colorMenu_;
  QPersistentModelIndex colorMenuRow_;  // the row whose colour button opened the menu
};

}  // namespace qv::library_window
